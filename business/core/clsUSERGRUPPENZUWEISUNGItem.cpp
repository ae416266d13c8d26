#include "tavoro/clsUSERGRUPPENZUWEISUNGItem.h"

const tavoro::TableSpec &clsUSERGRUPPENZUWEISUNGItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("USERGRUPPENZUWEISUNG");
        s.collectionClass = QStringLiteral("clsUSERGRUPPENZUWEISUNG");
        s.itemClass = QStringLiteral("clsUSERGRUPPENZUWEISUNGItem");
        s.columns = {CLSUSERGRUPPENZUWEISUNG_COLUMNS(TAVORO_COLUMN_SPEC)};
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsUSERGRUPPENZUWEISUNGItem::clsUSERGRUPPENZUWEISUNGItem() : ItemBase(tableSpec()) {}
