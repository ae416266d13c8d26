/*
 * Ties the item class to table PLZ and its column layout.
 */
#include "tavoro/masterdata/clsPLZItem.h"

PATTERN_TABLE_LAYOUT(clsPLZItem, "PLZ", "clsPLZ", CLSPLZ_COLUMNS);

clsPLZItem::clsPLZItem() : ItemBase(tableLayout()) {}
