/*
 * Ties a KOMMUNIKATION row to its client through ID_MANDANT and looks up the caption for its
 * number in the master data.
 */
#include "fibu/root/clsFIBUKOMMUNIKATIONItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUKOMMUNIKATIONItem, "KOMMUNIKATION", "clsFIBUKOMMUNIKATION", CLSFIBUKOMMUNIKATION_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.updateAlwaysWritesId = true;
                         s.belongsTo("ID_MANDANT", QStringLiteral("MANDANTEN"), QStringLiteral("ID"),
                                     QStringLiteral("Der Mandant, zu dem diese Angaben gehören"));
                     });

clsFIBUKOMMUNIKATIONItem::clsFIBUKOMMUNIKATIONItem()
    : OwnedRow(tableLayout(), "ID_MANDANT", QStringLiteral("Der Mandant muss zuerst gespeichert werden."))
{}

QString clsFIBUKOMMUNIKATIONItem::KommunikationText() const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    // NR is unique only together with ART, so both are in the condition. The text is read anew on
    // each call, and an unknown number gives an empty string, just as a missing layer does.
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("Select Name from STAMMDATEN where ART='KM' AND NR=?"), {NR()});
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}
