#include "tavoro/clsRECHTEItem.h"

const tavoro::TableLayout &clsRECHTEItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("RECHTE");
        s.collectionClass = QStringLiteral("clsRECHTE");
        s.itemClass = QStringLiteral("clsRECHTEItem");
        s.columns = {CLSRECHTE_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsRECHTEItem::clsRECHTEItem() : ItemBase(tableLayout()) {}
