/*
 * Describes one stored default: a field, named by its ID in FELDER, and the text to put into it.
 * The checks here cover presence and uniqueness only; whether the text fits the column's type is
 * tested when clsVORBELEGUNGEN applies it.
 */
#include "tavoro/masterdata/clsVORBELEGUNGENItem.h"

#include "core/ModuleLookup.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsVORBELEGUNGENItem, "VORBELEGUNGEN", "clsVORBELEGUNGEN", CLSVORBELEGUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.belongsTo("ID_USER", QStringLiteral("USER"), QStringLiteral("ID"),
                                     QStringLiteral("Der Benutzer, zu dem diese Vorbelegung gehört"));
                     });

clsVORBELEGUNGENItem::clsVORBELEGUNGENItem() : ItemBase(tableLayout()) {}

// Reads the caption from the database on each call and gives an empty text when the field is not
// found or the look-up fails.
QString clsVORBELEGUNGENItem::Feldname() const
{
    const DBRecordsetPtr rows = tavoro::lookUp(QStringLiteral("SELECT CAPTION FROM FELDER WHERE ID = ?"), {ID_FELD()});
    if (!rows || rows->RecordCount() == 0)
        return QString();
    return conv::CStr(rows->FieldValue(QStringLiteral("CAPTION"), true));
}

// Adds at most one message, as each missing entry returns at once and the uniqueness query runs
// only for a complete default.
void clsVORBELEGUNGENItem::validateRules(ValCollection &messages) const
{
    if (ID_FELD() == 0) {
        messages.append({QStringLiteral("Das Feld FELDNAME muss gefüllt sein"), QStringLiteral("Feld"), vartMussfeld});
        return;
    }
    if (Wert().isEmpty()) {
        messages.append(
            {QStringLiteral("Das Feld FELDINHALT muss gefüllt sein"), QStringLiteral("Wert"), vartMussfeld});
        return;
    }
    // One default per field, whichever user it belongs to.
    const DBRecordsetPtr rows =
        tavoro::lookUp(QStringLiteral("Select * from VORBELEGUNGEN WHERE ID_FELD=? AND ID <> ?"), {ID_FELD(), ID()});
    if (rows && rows->RecordCount() > 0)
        messages.append(
            {QStringLiteral("Die Vorbelegung ist bereits vergeben."), QStringLiteral("Feld"), vartWertNichtEindeutig});
}
