/*
 * Declares the row of the text blocks and functions and the condition by which their list is
 * searched.
 */
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"

#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"

PATTERN_TABLE_LAYOUT(clsTXBAUSTEINE_FUNKTIONENItem, "TXBAUSTEINE_FUNKTIONEN", "clsTXBAUSTEINE_FUNKTIONEN",
                     CLSTXBAUSTEINE_FUNKTIONEN_COLUMNS,
                     [](pattern::TableLayout &s) { s.setOldValuesAfterInsert = true; });

clsTXBAUSTEINE_FUNKTIONENItem::clsTXBAUSTEINE_FUNKTIONENItem() : ItemBase(tableLayout()) {}

QString clsTXBAUSTEINE_FUNKTIONEN::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // One value for each question mark below; wildcards are not added here.
    values << SearchFor << SearchFor;
    return QStringLiteral("(CAPTION LIKE ? OR BESCHREIBUNG LIKE ?)");
}
