#include "tavoro/clsPLZItem.h"

const tavoro::TableLayout &clsPLZItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("PLZ");
        s.collectionClass = QStringLiteral("clsPLZ");
        s.itemClass = QStringLiteral("clsPLZItem");
        s.columns = {CLSPLZ_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsPLZItem::clsPLZItem() : ItemBase(tableLayout()) {}
