#include "tavoro/clsRECHTEItem.h"

const tavoro::TableSpec &clsRECHTEItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("RECHTE");
        s.collectionClass = QStringLiteral("clsRECHTE");
        s.itemClass = QStringLiteral("clsRECHTEItem");
        s.columns = {CLSRECHTE_COLUMNS(TAVORO_COLUMN_SPEC)};
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsRECHTEItem::clsRECHTEItem() : ItemBase(tableSpec()) {}
