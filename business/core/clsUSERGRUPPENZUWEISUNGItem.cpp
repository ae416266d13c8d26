#include "tavoro/core/clsUSERGRUPPENZUWEISUNGItem.h"

const pattern::TableLayout &clsUSERGRUPPENZUWEISUNGItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("USERGRUPPENZUWEISUNG");
        s.collectionClass = QStringLiteral("clsUSERGRUPPENZUWEISUNG");
        s.itemClass = QStringLiteral("clsUSERGRUPPENZUWEISUNGItem");
        s.columns = {CLSUSERGRUPPENZUWEISUNG_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsUSERGRUPPENZUWEISUNGItem::clsUSERGRUPPENZUWEISUNGItem() : ItemBase(tableLayout()) {}
