#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGENItem.h"

#include "JournalBooking.h"
#include "tavoro/dues/clsBJOURNAL.h"

const pattern::TableLayout &clsRECHNUNGEN_MAHNUNGENItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("RECHNUNGEN_MAHNUNGEN");
        s.collectionClass = QStringLiteral("clsRECHNUNGEN_MAHNUNGEN");
        s.itemClass = QStringLiteral("clsRECHNUNGEN_MAHNUNGENItem");
        s.columns = {CLSRECHNUNGEN_MAHNUNGEN_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsRECHNUNGEN_MAHNUNGENItem::clsRECHNUNGEN_MAHNUNGENItem() : InvoiceChildRow(tableLayout()) {}

clsRECHNUNGEN_MAHNUNGENItem::~clsRECHNUNGEN_MAHNUNGENItem() = default;

std::shared_ptr<clsBJOURNALItem> clsRECHNUNGEN_MAHNUNGENItem::BJournal()
{
    // A notice is never changed after the dunning run wrote it, so the booking once read stays.
    return collection::journalBooking(m_bjournal, this, ID_BJOURNAL());
}
