#include "tavoro/clsHISTORYItem.h"

const tavoro::TableLayout &clsHISTORYItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("HISTORY");
        s.collectionClass = QStringLiteral("clsHISTORY");
        s.itemClass = QStringLiteral("clsHISTORYItem");
        s.columns = {CLSHISTORY_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        // History entries are many and never looked up by key.
        s.key = tavoro::KeyRule::None;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsHISTORYItem::clsHISTORYItem() : ItemBase(tableLayout()) {}
