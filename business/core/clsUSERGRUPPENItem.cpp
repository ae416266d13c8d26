#include "tavoro/clsUSERGRUPPENItem.h"

const tavoro::TableLayout &clsUSERGRUPPENItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("USERGRUPPEN");
        s.collectionClass = QStringLiteral("clsUSERGRUPPEN");
        s.itemClass = QStringLiteral("clsUSERGRUPPENItem");
        s.columns = {CLSUSERGRUPPEN_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsUSERGRUPPENItem::clsUSERGRUPPENItem() : ItemBase(tableLayout()) {}
