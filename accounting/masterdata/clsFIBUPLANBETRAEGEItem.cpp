/*
 * Checks planned yearly amounts before they are written. Each amount belongs to an evaluation
 * rubric and a year, and a rubric can have only one per year.
 */
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGE.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUPLANBETRAEGEItem, "PLANBETRAEGE", "clsFIBUPLANBETRAEGE", CLSFIBUPLANBETRAEGE_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         // The message is tied to JAHR, although validateRules tests the year
                         // together with the rubric.
                         s.uniqueMessages = {{Col_JAHR, QStringLiteral("Dieses JAHR [%1] ist bereits vergeben.")}};
                         // Declares the link from ID_AUSWERTUNGSGRUPPE to the ID of the owning
                         // rubric.
                         s.belongsTo("ID_AUSWERTUNGSGRUPPE", QStringLiteral("AUSWERTUNGSGRUPPEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Auswertungsrubrik, zu der dieser Planbetrag gehört"));
                     });

namespace {

QString planbetraegeRequired(const QString &caption)
{
    return QStringLiteral("Das Feld %1 ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe.").arg(caption);
}

} // namespace

clsFIBUPLANBETRAEGEItem::clsFIBUPLANBETRAEGEItem() : ItemBase(tableLayout()) {}

// Returns at the first broken rule. Year and amount must be filled, the amount may be negative but
// not 0, and the duplicate test is left out without a layer.
void clsFIBUPLANBETRAEGEItem::validateRules(ValCollection &messages) const
{
    if (JAHR() <= 0)
        return messages.append({planbetraegeRequired(QStringLiteral("JAHR")), QStringLiteral("JAHR"), vartMussfeld});
    if (BETRAG() == 0)
        return messages.append(
            {planbetraegeRequired(QStringLiteral("BETRAG")), QStringLiteral("BETRAG"), vartMussfeld});
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    // The same year may occur under different rubrics. The own ID is excluded so that a stored
    // amount can be changed.
    const DBRecordsetPtr taken = layer->OpenRecordset(
        QStringLiteral("SELECT JAHR FROM PLANBETRAEGE WHERE JAHR = ? AND ID_AUSWERTUNGSGRUPPE = ? AND ID <> ?"),
        {JAHR(), ID_AUSWERTUNGSGRUPPE(), ID()}, QStringLiteral("clsFIBUPLANBETRAEGEItem"), QStringLiteral("Validate"));
    if (taken && taken->RecordCount() > 0)
        messages.append({uniqueMessage(Col_JAHR), QStringLiteral("JAHR"), vartWertNichtEindeutig});
}
