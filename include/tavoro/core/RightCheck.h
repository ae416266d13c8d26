#pragma once
// The right check of the library's own entry points that move money or run for the whole club: tested in the
// library as well as on the screens, so that no caller can skip it.

#include <QString>

namespace pattern {
class ItemBase;
}

namespace tavoro {

// The right to run debit positions and collections, and to write their bank files.
constexpr qint16 RechtBeitragseinzug = 116;

// Whether the logged-in user of the open club holds the right. When not, the right's message from the catalogue
// (or `fallback` when the catalogue has none) is reported under the item's class and `routine`.
bool holdsRight(const pattern::ItemBase &item, qint16 right, const QString &fallback, const QString &routine);

} // namespace tavoro
