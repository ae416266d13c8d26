#include "tavoro/members/clsZAEHLERSTAENDEItem.h"

#include "MemberChildRows.h"

PATTERN_TABLE_LAYOUT(clsZAEHLERSTAENDEItem, "ZAEHLERSTAENDE", "clsZAEHLERSTAENDE", CLSZAEHLERSTAENDE_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // A reading belongs to its dues assignment, which goes with a membership or an address.
                         s.belongsTo("ID_BEITRAGSSCHLUESSEL", QStringLiteral("BEITRAGSSCHLUESSEL"),
                                     QStringLiteral("ID"),
                                     QStringLiteral("Der Beitragsschlüssel, zu dem dieser Zählerstand gehört"));
                     });

clsZAEHLERSTAENDEItem::clsZAEHLERSTAENDEItem() : ItemBase(tableLayout()) {}

bool clsZAEHLERSTAENDEItem::beforeWrite(bool inserting)
{
    if (!inserting)
        return true;
    // A new reading is filed under the assignment that owns the collection, whatever the item held; the item then
    // shows what was stored.
    const QVariant owner = members::ownerValue(*this, QStringLiteral("ID"), QStringLiteral("XX_Insert"));
    if (!owner.isValid())
        return false;
    setID_BEITRAGSSCHLUESSEL(owner.toInt());
    return true;
}
