#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"

#include "JournalBooking.h"
#include "tavoro/dues/clsBJOURNAL.h"

const pattern::TableLayout &clsRECHNUNGEN_ZAHLUNGENItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("RECHNUNGEN_ZAHLUNGEN");
        s.collectionClass = QStringLiteral("clsRECHNUNGEN_ZAHLUNGEN");
        s.itemClass = QStringLiteral("clsRECHNUNGEN_ZAHLUNGENItem");
        s.columns = {CLSRECHNUNGEN_ZAHLUNGEN_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsRECHNUNGEN_ZAHLUNGENItem::clsRECHNUNGEN_ZAHLUNGENItem() : InvoiceChildRow(tableLayout()) {}

clsRECHNUNGEN_ZAHLUNGENItem::~clsRECHNUNGEN_ZAHLUNGENItem() = default;

void clsRECHNUNGEN_ZAHLUNGENItem::let(int column, const QVariant &value)
{
    InvoiceChildRow::let(column, value);
    if (column == Col_ID_BJOURNAL)
        m_bjournal.reset();
}

std::shared_ptr<clsBJOURNALItem> clsRECHNUNGEN_ZAHLUNGENItem::BJournal()
{
    return collection::journalBooking(m_bjournal, this, ID_BJOURNAL());
}
