#pragma once
// A whole table held in one text of a merge row (account statements, invoice and dunning positions, payments,
// donations): "|" between rows, "~" between the cells of a row. A "|", "~" or "\" inside a cell stands with a
// "\" before it, so that a booking text or a name never shifts the cells when the merge expands the table.

#include <QStringList>
#include <vector>

namespace textlib {

QString packRows(const std::vector<QStringList> &rows);
// The rows of a packed text; an empty text has none. A text packed without escapes reads as it always did.
std::vector<QStringList> unpackRows(const QString &packed);

} // namespace textlib
