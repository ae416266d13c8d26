#pragma once
// Address labels as a sheet of HTML: one file per sheet in the club folder, a table of the format's rows and labels
// per row with the addressee's name, street and town on each label, then all sheets one per page in the print
// preview. Member data is written as text, never as markup, and the preview fetches nothing the files name.

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;
class clsETIKETTENItem;
class clsTXDOKUMENTE_DATASOURCEItem;

namespace texts {

class fTextcontrol;

// Rows times labels per row; 0 when the format has no rows or no labels per row.
int labelsPerSheet(const clsETIKETTENItem &format);
// The sheets `labels` addresses fill, at least one.
int labelSheetCount(int labels, int perSheet);

// The HTML of sheet `sheet` (from 0), lines ending in CR LF; `spacer` is the picture that holds the gaps open.
QString labelSheetHtml(const clsETIKETTENItem &format, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       int sheet, const QString &spacer);

// Writes the sheet files into the club folder, "<user>_Etiketten<k>.htm", and removes those of an earlier run with
// more sheets; their paths. Refused with a German message (nothing written) for a format without rows or labels
// per row, or when a file cannot be written.
QStringList writeLabelSheets(clsETIKETTENItem &format, const QString &clubFolder, const QString &user, QString *error);

// The written sheets in the hidden text window, each on a page of its own, on a page with the format's margins.
void composeLabelSheets(fTextcontrol &window, const clsETIKETTENItem &format, const QStringList &files,
                        const QString &spacer);

// Writes the sheets of the format's merge rows, composes them and shows them in the print preview, which prints
// them as a letter is printed; false (after a notice) when the format is refused or a file cannot be written.
bool EtikettenHTML(clsETIKETTENItem &format, const QString &clubFolder, const QString &user, QWidget *parent = nullptr);

// The spacer picture of the club folder.
QString labelSpacer(const QString &clubFolder);

} // namespace texts
