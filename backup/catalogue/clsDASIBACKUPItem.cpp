#include "dasi/clsDASIBACKUPItem.h"

#include "pattern/CollectionBase.h"

// The catalogue has no table: its layout names the one the entries would have, and no check holds it against the
// dictionary.
const pattern::TableLayout &clsDASIBACKUPItem::tableLayout()
{
    static const pattern::TableLayout layout = pattern::makeLayout(
        "BACKUP", "clsDASIBACKUP", "clsDASIBACKUPItem", {CLSDASIBACKUP_COLUMNS(PATTERN_COLUMN_LAYOUT)},
        [](pattern::TableLayout &s) { s.key = pattern::KeyRule::None; });
    return layout;
}

clsDASIBACKUPItem::clsDASIBACKUPItem() : ItemBase(tableLayout()) {}

void clsDASIBACKUPItem::removeFromCatalog()
{
    if (pattern::CollectionBase *catalogue = ParentCollection())
        catalogue->Remove(QVariant(ColIndex()));
}

void clsDASIBACKUPItem::Apply(pattern::HistoryWriter *) {}
