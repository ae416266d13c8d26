#include "tavoro/masterdata/clsPLZItem.h"

const pattern::TableLayout &clsPLZItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("PLZ");
        s.collectionClass = QStringLiteral("clsPLZ");
        s.itemClass = QStringLiteral("clsPLZItem");
        s.columns = {CLSPLZ_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsPLZItem::clsPLZItem() : ItemBase(tableLayout()) {}
