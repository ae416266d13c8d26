#include "fibu/posting/clsFIBUBUCHUNGENItem.h"

#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUBUCHUNGENItem, "BUCHUNGEN", "clsFIBUBUCHUNGEN", CLSFIBUBUCHUNGEN_COLUMNS,
                     fibu::accountingTable);

clsFIBUBUCHUNGENItem::clsFIBUBUCHUNGENItem() : ItemBase(tableLayout()) {}
