#include "tavoro/core/clsRECHTEItem.h"

const pattern::TableLayout &clsRECHTEItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("RECHTE");
        s.collectionClass = QStringLiteral("clsRECHTE");
        s.itemClass = QStringLiteral("clsRECHTEItem");
        s.columns = {CLSRECHTE_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsRECHTEItem::clsRECHTEItem() : ItemBase(tableLayout()) {}
