#include "tavoro/clsUSERGRUPPENItem.h"

const tavoro::TableSpec &clsUSERGRUPPENItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("USERGRUPPEN");
        s.collectionClass = QStringLiteral("clsUSERGRUPPEN");
        s.itemClass = QStringLiteral("clsUSERGRUPPENItem");
        s.columns = {CLSUSERGRUPPEN_COLUMNS(TAVORO_COLUMN_SPEC)};
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsUSERGRUPPENItem::clsUSERGRUPPENItem() : ItemBase(tableSpec()) {}
