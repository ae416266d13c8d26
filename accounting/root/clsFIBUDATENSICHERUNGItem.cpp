#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"

#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUDATENSICHERUNGItem, "DATENSICHERUNG", "clsFIBUDATENSICHERUNG",
                     CLSFIBUDATENSICHERUNG_COLUMNS, fibu::accountingTable);

clsFIBUDATENSICHERUNGItem::clsFIBUDATENSICHERUNGItem()
    : OwnedRow(tableLayout(), "ID_MANDANT", QStringLiteral("Der Mandant muss zuerst gespeichert werden."))
{}
