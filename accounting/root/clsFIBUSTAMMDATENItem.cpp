#include "fibu/root/clsFIBUSTAMMDATENItem.h"

#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUSTAMMDATENItem, "STAMMDATEN", "clsFIBUSTAMMDATEN", CLSFIBUSTAMMDATEN_COLUMNS,
                     fibu::accountingTable);

clsFIBUSTAMMDATENItem::clsFIBUSTAMMDATENItem() : ItemBase(tableLayout()) {}
