/*
 * Describes the USERGRUPPEN table, its class names and its columns to the item base class.
 */
#include "tavoro/core/clsUSERGRUPPENItem.h"

const pattern::TableLayout &clsUSERGRUPPENItem::tableLayout()
{
    // Filled once, on the first call; every item constructed later refers to this same layout.
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("USERGRUPPEN");
        s.collectionClass = QStringLiteral("clsUSERGRUPPEN");
        s.itemClass = QStringLiteral("clsUSERGRUPPENItem");
        s.columns = {CLSUSERGRUPPEN_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsUSERGRUPPENItem::clsUSERGRUPPENItem() : ItemBase(tableLayout()) {}
