#include "tavoro/members/clsZAEHLERSTAENDEItem.h"

#include "MemberChildRows.h"

const pattern::TableLayout &clsZAEHLERSTAENDEItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("ZAEHLERSTAENDE");
        s.collectionClass = QStringLiteral("clsZAEHLERSTAENDE");
        s.itemClass = QStringLiteral("clsZAEHLERSTAENDEItem");
        s.columns = {CLSZAEHLERSTAENDE_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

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
