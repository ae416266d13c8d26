#include "tavoro/clsPROGRAMMEItem.h"

const tavoro::TableLayout &clsPROGRAMMEItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("PROGRAMME");
        s.collectionClass = QStringLiteral("clsPROGRAMME");
        s.itemClass = QStringLiteral("clsPROGRAMMEItem");
        s.columns = {CLSPROGRAMME_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.key = tavoro::KeyRule::ByColumn;
        s.keyColumn = Col_NAME;
        s.updateAlwaysWritesId = true;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsPROGRAMMEItem::clsPROGRAMMEItem() : ItemBase(tableLayout()) {}
