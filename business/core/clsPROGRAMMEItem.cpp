#include "tavoro/core/clsPROGRAMMEItem.h"

const pattern::TableLayout &clsPROGRAMMEItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("PROGRAMME");
        s.collectionClass = QStringLiteral("clsPROGRAMME");
        s.itemClass = QStringLiteral("clsPROGRAMMEItem");
        s.columns = {CLSPROGRAMME_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.key = pattern::KeyRule::ByColumn;
        s.keyColumn = Col_NAME;
        s.updateAlwaysWritesId = true;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsPROGRAMMEItem::clsPROGRAMMEItem() : ItemBase(tableLayout()) {}
