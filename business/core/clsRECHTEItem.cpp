/*
 * Binds items of the RECHTE table to its column list.
 */
#include "tavoro/core/clsRECHTEItem.h"

PATTERN_TABLE_LAYOUT(clsRECHTEItem, "RECHTE", "clsRECHTE", CLSRECHTE_COLUMNS);

clsRECHTEItem::clsRECHTEItem() : ItemBase(tableLayout()) {}
