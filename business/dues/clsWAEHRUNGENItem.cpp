#include "tavoro/dues/clsWAEHRUNGENItem.h"

const pattern::TableLayout &clsWAEHRUNGENItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("WAEHRUNGEN");
        s.collectionClass = QStringLiteral("clsWAEHRUNGEN");
        s.itemClass = QStringLiteral("clsWAEHRUNGENItem");
        s.columns = {CLSWAEHRUNGEN_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        // A saved currency compares its next changes with what it saved.
        s.setOldValuesAfterInsert = true;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsWAEHRUNGENItem::clsWAEHRUNGENItem() : ItemBase(tableLayout()) {}
