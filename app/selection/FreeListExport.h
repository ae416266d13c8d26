#pragma once
// The two export files of a free list: the list file (one line per row of the list, for a spreadsheet) and the
// merge control file (one line per member, the data source of form letters). Both are semicolon-separated with a
// header line of the fields' captions, every value quoted as RFC 4180 says (a quote inside a value doubled),
// lines ending in CR LF, in UTF-8 with a byte-order mark, which German spreadsheet programs open without garbling
// umlauts and which loses no character that a name may hold.

#include <QString>

class clsFREIELISTENItem;
class QWidget;

namespace selectionscreens {

enum class FreeListExportKind { List, MergeControl };

// Writes the file (replacing one of the same name); the selection's key date and variables are asked first. False
// with the message shown when the file cannot be written.
bool exportFreeList(clsFREIELISTENItem &list, const QString &path, FreeListExportKind kind, QWidget *parent = nullptr);

} // namespace selectionscreens
