/*
 * Describes the PROGRAMME table to the item base class, with rows keyed by the NAME column.
 */
#include "tavoro/core/clsPROGRAMMEItem.h"

PATTERN_TABLE_LAYOUT(clsPROGRAMMEItem, "PROGRAMME", "clsPROGRAMME", CLSPROGRAMME_COLUMNS, [](pattern::TableLayout &s) {
    s.key = pattern::KeyRule::ByColumn;
    s.keyColumn = Col_NAME;
    s.updateAlwaysWritesId = true;
});

clsPROGRAMMEItem::clsPROGRAMMEItem() : ItemBase(tableLayout()) {}
