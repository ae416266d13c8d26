#include "tavoro/clsBJOURNALItem.h"

const tavoro::TableSpec &clsBJOURNALItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("BJOURNAL");
        s.collectionClass = QStringLiteral("clsBJOURNAL");
        s.itemClass = QStringLiteral("clsBJOURNALItem");
        s.columns = {CLSBJOURNAL_COLUMNS(TAVORO_COLUMN_SPEC)};
        // Journals of a whole period are large; their loads go into the timing log.
        s.timedOpen = true;
        // A booking is saved in a transaction of its own.
        s.ownTransaction = true;
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

clsBJOURNALItem::clsBJOURNALItem() : ItemBase(tableSpec()) {}
