#include "tavoro/clsHISTORYItem.h"

const tavoro::TableSpec &clsHISTORYItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("HISTORY");
        s.collectionClass = QStringLiteral("clsHISTORY");
        s.itemClass = QStringLiteral("clsHISTORYItem");
        s.columns = {CLSHISTORY_COLUMNS(TAVORO_COLUMN_SPEC)};
        // History entries are many and never looked up by key.
        s.key = tavoro::KeyRule::None;
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsHISTORYItem::clsHISTORYItem() : ItemBase(tableSpec()) {}
