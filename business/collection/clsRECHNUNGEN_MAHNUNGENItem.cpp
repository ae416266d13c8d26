#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGENItem.h"

#include "JournalBooking.h"
#include "tavoro/dues/clsBJOURNAL.h"

PATTERN_TABLE_LAYOUT(clsRECHNUNGEN_MAHNUNGENItem, "RECHNUNGEN_MAHNUNGEN", "clsRECHNUNGEN_MAHNUNGEN",
                     CLSRECHNUNGEN_MAHNUNGEN_COLUMNS, [](pattern::TableLayout &s) {
                         belongToInvoice(s);
                         // A notice is a line of its dunning run too.
                         s.belongsTo("ID_BEITRAGSEINZUG", QStringLiteral("BEITRAGSEINZUEGE"), QStringLiteral("ID"),
                                     QStringLiteral("Der Mahnlauf, zu dem diese Mahnung gehört"));
                     });

clsRECHNUNGEN_MAHNUNGENItem::clsRECHNUNGEN_MAHNUNGENItem() : InvoiceChildRow(tableLayout()) {}

clsRECHNUNGEN_MAHNUNGENItem::~clsRECHNUNGEN_MAHNUNGENItem() = default;

std::shared_ptr<clsBJOURNALItem> clsRECHNUNGEN_MAHNUNGENItem::BJournal()
{
    // A notice is never changed after the dunning run wrote it, so the booking once read stays.
    return collection::journalBooking(m_bjournal, this, ID_BJOURNAL());
}
