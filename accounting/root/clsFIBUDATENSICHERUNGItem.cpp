/*
 * Ties a DATENSICHERUNG row to its client through ID_MANDANT, which both the table layout and the
 * constructor name. The client reads these rows as two lists, ART 1 for Backup and ART 2 for
 * Restore.
 */
#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"

#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUDATENSICHERUNGItem, "DATENSICHERUNG", "clsFIBUDATENSICHERUNG",
                     CLSFIBUDATENSICHERUNG_COLUMNS, [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.belongsTo("ID_MANDANT", QStringLiteral("MANDANTEN"), QStringLiteral("ID"),
                                     QStringLiteral("Der Mandant, zu dem diese Datensicherung gehört"));
                     });

clsFIBUDATENSICHERUNGItem::clsFIBUDATENSICHERUNGItem()
    : OwnedRow(tableLayout(), "ID_MANDANT", QStringLiteral("Der Mandant muss zuerst gespeichert werden."))
{}
