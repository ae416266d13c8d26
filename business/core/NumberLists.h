#pragma once
// Lists of numbers joined by "," as the screens and the stored selections hand them over (department numbers,
// address keys). They reach statements only after they have been read as numbers, so that such a list can never
// change what a statement does.

#include <QString>
#include <QVariantList>

namespace tavoro {

// Every element must be a number (integral when asked), else the list is refused. Duplicates are dropped.
bool parseNumberList(const QString &text, bool integral, QVariantList *numbers);

// The numbers again joined by ",", each in the plain text form SQL reads: what stands between "IN (" and ")".
QString sqlNumberList(const QVariantList &numbers);

} // namespace tavoro
