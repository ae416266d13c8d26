#pragma once
// One dunning notice of an invoice (table RECHNUNGEN_MAHNUNGEN): when the invoice was dunned, to which level, with
// which fee, by which dunning run, and the journal booking that charges the fee. It is written with the ID of the
// invoice that owns its collection.

#include "tavoro/collection/InvoiceChildRow.h"

#include <memory>

class clsBJOURNAL;
class clsBJOURNALItem;

#define CLSRECHNUNGEN_MAHNUNGEN_COLUMNS(X)                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_RECHNUNG, "ID_RECHNUNG", Int32, Std)                                                                          \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(MAHNSTUFE, "MAHNSTUFE", Int32, Std)                                                                              \
    X(MAHNBETRAG, "MAHNBETRAG", Double, Std)                                                                           \
    X(ID_BJOURNAL, "ID_BJOURNAL", Int32, Std)                                                                          \
    X(ID_BEITRAGSEINZUG, "ID_BEITRAGSEINZUG", Int32, Std)                                                              \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsRECHNUNGEN_MAHNUNGENItem : public tavoro::InvoiceChildRow
{
public:
    enum Column { CLSRECHNUNGEN_MAHNUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSRECHNUNGEN_MAHNUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsRECHNUNGEN_MAHNUNGENItem();
    ~clsRECHNUNGEN_MAHNUNGENItem() override;

    CLSRECHNUNGEN_MAHNUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The booking of the fee, read on first use and kept; nullptr when there is none (level 4).
    std::shared_ptr<clsBJOURNALItem> BJournal();
    // A new fee booking that BJournal then hands out, not saved; for a notice that has read no booking yet.
    std::shared_ptr<clsBJOURNALItem> newFeeBooking();
    // Deletes the fee booking through the journal, so that the payer's balance follows; nothing when there is none.
    void Undo();

private:
    std::shared_ptr<clsBJOURNAL> m_bjournal;
};
