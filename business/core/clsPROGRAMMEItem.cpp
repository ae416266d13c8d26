#include "tavoro/clsPROGRAMMEItem.h"

const tavoro::TableSpec &clsPROGRAMMEItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("PROGRAMME");
        s.collectionClass = QStringLiteral("clsPROGRAMME");
        s.itemClass = QStringLiteral("clsPROGRAMMEItem");
        s.columns = {CLSPROGRAMME_COLUMNS(TAVORO_COLUMN_SPEC)};
        s.key = tavoro::KeyRule::ByColumn;
        s.keyColumn = Col_NAME;
        s.updateAlwaysWritesId = true;
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsPROGRAMMEItem::clsPROGRAMMEItem() : ItemBase(tableSpec()) {}
