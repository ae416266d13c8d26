/*
 * A payment row of an invoice that gives access to its journal booking, held in m_bjournal between
 * calls.
 */
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"

#include "JournalBooking.h"
#include "tavoro/dues/clsBJOURNAL.h"

PATTERN_TABLE_LAYOUT(clsRECHNUNGEN_ZAHLUNGENItem, "RECHNUNGEN_ZAHLUNGEN", "clsRECHNUNGEN_ZAHLUNGEN",
                     CLSRECHNUNGEN_ZAHLUNGEN_COLUMNS, belongToInvoice);

clsRECHNUNGEN_ZAHLUNGENItem::clsRECHNUNGEN_ZAHLUNGENItem() : InvoiceChildRow(tableLayout()) {}

clsRECHNUNGEN_ZAHLUNGENItem::~clsRECHNUNGEN_ZAHLUNGENItem() = default;

void clsRECHNUNGEN_ZAHLUNGENItem::let(int column, const QVariant &value)
{
    InvoiceChildRow::let(column, value);
    // recordPayment sets this ID only once the booking is written; a booking held for the earlier
    // ID must not be returned after that.
    if (column == Col_ID_BJOURNAL)
        m_bjournal.reset();
}

std::shared_ptr<clsBJOURNALItem> clsRECHNUNGEN_ZAHLUNGENItem::BJournal()
{
    return collection::journalBooking(m_bjournal, this, ID_BJOURNAL());
}
