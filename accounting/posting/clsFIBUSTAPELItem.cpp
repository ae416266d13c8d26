#include "fibu/posting/clsFIBUSTAPELItem.h"

#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUSTAPELItem, "STAPEL", "clsFIBUSTAPEL", CLSFIBUSTAPEL_COLUMNS, fibu::accountingTable);

clsFIBUSTAPELItem::clsFIBUSTAPELItem() : ItemBase(tableLayout()) {}
