/*
 * Ties each asset movement to the asset it belongs to, with a message for a movement whose asset
 * is not saved yet, and adds up the amounts of a list of movements.
 */
#include "fibu/posting/clsFIBUANLAGENZUABGAENGEItem.h"

#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUANLAGENZUABGAENGEItem, "ANLAGENZUABGAENGE", "clsFIBUANLAGENZUABGAENGE",
                     CLSFIBUANLAGENZUABGAENGE_COLUMNS, [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.belongsTo("ID_ANLAGE", QStringLiteral("ANLAGEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Anlage, zu der dieser Zu- oder Abgang gehört"));
                     });

clsFIBUANLAGENZUABGAENGEItem::clsFIBUANLAGENZUABGAENGEItem()
    : OwnedRow(tableLayout(), "ID_ANLAGE", QStringLiteral("Die Anlage muss zuerst gespeichert werden."))
{}

// Each entry is turned into an amount before it is added, so entries of 0.1 and 0.2 make exactly
// 0.30 with no remainder of doubles. An empty list gives zero.
money::Amount clsFIBUANLAGENZUABGAENGE::Summe() const
{
    money::Amount sum;
    for (const pattern::ItemPtr &entry : items())
        sum += money::Amount::fromDouble(static_cast<const clsFIBUANLAGENZUABGAENGEItem &>(*entry).BETRAG());
    return sum;
}
