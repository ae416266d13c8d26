#include "tavoro/clsWAEHRUNGENItem.h"

const tavoro::TableLayout &clsWAEHRUNGENItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("WAEHRUNGEN");
        s.collectionClass = QStringLiteral("clsWAEHRUNGEN");
        s.itemClass = QStringLiteral("clsWAEHRUNGENItem");
        s.columns = {CLSWAEHRUNGEN_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        // A saved currency compares its next changes with what it saved.
        s.setOldValuesAfterInsert = true;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsWAEHRUNGENItem::clsWAEHRUNGENItem() : ItemBase(tableLayout()) {}
