/*
 * Ties a booking template to its row in BUCHUNGSVORLAGEN, refuses one without a text, and looks up
 * the percentage behind its tax key.
 */
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUBUCHUNGSVORLAGENItem, "BUCHUNGSVORLAGEN", "clsFIBUBUCHUNGSVORLAGEN",
                     CLSFIBUBUCHUNGSVORLAGEN_COLUMNS, fibu::accountingTable);

clsFIBUBUCHUNGSVORLAGENItem::clsFIBUBUCHUNGSVORLAGENItem() : ItemBase(tableLayout()) {}

void clsFIBUBUCHUNGSVORLAGENItem::validateRules(ValCollection &messages) const
{
    if (BUCHTEXT().isEmpty())
        messages.append(
            {QStringLiteral("Das Feld BUCHUNGSTEXT ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe"),
             QStringLiteral("BUCHTEXT"), vartMussfeld});
}

double clsFIBUBUCHUNGSVORLAGENItem::SteuerschluesselProzent() const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    // Asks with the key the item holds now, so a changed NR_STEUER counts before it is saved.
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT PROZENTSATZ FROM STEUERSAETZE WHERE NR = ?"), {NR_STEUER()},
                             layout().itemClass, QStringLiteral("SteuerschluesselProzent (Get)"));
    // No row for the key, a failed read and a stored rate of 0 all give 0; callers cannot tell
    // them apart.
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toDouble() : 0;
}
