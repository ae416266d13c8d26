/*
 * Binds the item class to table AUSWERTUNGEN with the shared accounting layout, adding no further
 * behaviour here.
 */
#include "fibu/masterdata/clsFIBUAUSWERTUNGENItem.h"

#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUAUSWERTUNGENItem, "AUSWERTUNGEN", "clsFIBUAUSWERTUNGEN", CLSFIBUAUSWERTUNGEN_COLUMNS,
                     fibu::accountingTable);

clsFIBUAUSWERTUNGENItem::clsFIBUAUSWERTUNGENItem() : ItemBase(tableLayout()) {}
