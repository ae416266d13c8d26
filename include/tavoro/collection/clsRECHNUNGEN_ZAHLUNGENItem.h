#pragma once
// One payment received on an invoice (table RECHNUNGEN_ZAHLUNGEN): its date, its amount and the journal booking
// that credits it. Whoever records a payment writes that booking first. It is written with the ID of the invoice
// that owns its collection.

#include "tavoro/collection/InvoiceChildRow.h"

#include <memory>

class clsBJOURNAL;
class clsBJOURNALItem;

#define CLSRECHNUNGEN_ZAHLUNGEN_COLUMNS(X)                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_RECHNUNG, "ID_RECHNUNG", Int32, Std)                                                                          \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(ID_BJOURNAL, "ID_BJOURNAL", Int32, Std)                                                                          \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsRECHNUNGEN_ZAHLUNGENItem : public tavoro::InvoiceChildRow
{
public:
    enum Column { CLSRECHNUNGEN_ZAHLUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSRECHNUNGEN_ZAHLUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsRECHNUNGEN_ZAHLUNGENItem();
    ~clsRECHNUNGEN_ZAHLUNGENItem() override;

    CLSRECHNUNGEN_ZAHLUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Another booking number drops the booking read before.
    void let(int column, const QVariant &value) override;

    // The credit booking, read on first use and kept until ID_BJOURNAL is set; nullptr when there is none.
    std::shared_ptr<clsBJOURNALItem> BJournal();
    // Deletes the credit booking through the journal, so that the payer's balance follows; nothing when there is
    // none.
    void Undo();

private:
    std::shared_ptr<clsBJOURNAL> m_bjournal;
};
