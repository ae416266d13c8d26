#include "tavoro/clsBJOURNALItem.h"

const tavoro::TableLayout &clsBJOURNALItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("BJOURNAL");
        s.collectionClass = QStringLiteral("clsBJOURNAL");
        s.itemClass = QStringLiteral("clsBJOURNALItem");
        s.columns = {CLSBJOURNAL_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        // Journals of a whole period are large; their loads go into the timing log.
        s.timedOpen = true;
        // A booking is saved in a transaction of its own.
        s.ownTransaction = true;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsBJOURNALItem::clsBJOURNALItem() : ItemBase(tableLayout()) {}
