#include "tavoro/clsPLZItem.h"

const tavoro::TableSpec &clsPLZItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("PLZ");
        s.collectionClass = QStringLiteral("clsPLZ");
        s.itemClass = QStringLiteral("clsPLZItem");
        s.columns = {CLSPLZ_COLUMNS(TAVORO_COLUMN_SPEC)};
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsPLZItem::clsPLZItem() : ItemBase(tableSpec()) {}
