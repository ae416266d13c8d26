/*
 * One sort entry of a selection: the layout binds it to SELEKTIONEN through ID_SELEKTION, and the
 * constructor hands the base row the message that the selection has to be saved first.
 */
#include "tavoro/selection/clsSELEKTIONEN_SORTItem.h"

PATTERN_TABLE_LAYOUT(clsSELEKTIONEN_SORTItem, "SELEKTIONEN_SORT", "clsSELEKTIONEN_SORT", CLSSELEKTIONEN_SORT_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_SELEKTION", QStringLiteral("SELEKTIONEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Selektion, zu der diese Sortierung gehört"));
                     });

clsSELEKTIONEN_SORTItem::clsSELEKTIONEN_SORTItem()
    : OwnedRow(tableLayout(), "ID_SELEKTION", QStringLiteral("Die Selektion muss zuerst gespeichert werden."))
{}
