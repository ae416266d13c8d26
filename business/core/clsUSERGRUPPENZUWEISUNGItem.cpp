#include "tavoro/clsUSERGRUPPENZUWEISUNGItem.h"

const tavoro::TableLayout &clsUSERGRUPPENZUWEISUNGItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("USERGRUPPENZUWEISUNG");
        s.collectionClass = QStringLiteral("clsUSERGRUPPENZUWEISUNG");
        s.itemClass = QStringLiteral("clsUSERGRUPPENZUWEISUNGItem");
        s.columns = {CLSUSERGRUPPENZUWEISUNG_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsUSERGRUPPENZUWEISUNGItem::clsUSERGRUPPENZUWEISUNGItem() : ItemBase(tableLayout()) {}
