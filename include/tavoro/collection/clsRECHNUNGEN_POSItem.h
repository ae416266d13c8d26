#pragma once
// One position of an invoice (table RECHNUNGEN_POS): one charge or credit for one member, with its dues key, text
// and amount. The journal bookings it covers point to it by their ID_RECHNUNGENPOS. It is written with the ID of
// the invoice that owns its collection.

#include "tavoro/collection/InvoiceChildRow.h"

#include <memory>
#include <vector>

class clsADRESSEN;
class clsADRESSENItem;
class clsSTAMM1;
class clsSTAMM1Item;

// In the order of the export file; the columns the export leaves out come last.
#define CLSRECHNUNGEN_POS_COLUMNS(X)                                                                                   \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_RECHNUNG, "ID_RECHNUNG", Int32, Std)                                                                          \
    X(BS_NR, "BS_NR", Int32, Std)                                                                                      \
    X(POS, "POS", Int32, Own)                                                                                          \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(KZBEZAHLT, "KZBEZAHLT", Bool, Std)                                                                               \
    X(ZAHLUNGFUER_ADRINR, "ZAHLUNGFUER_ADRINR", Int32, Std, pattern::NotCopied | pattern::NotInFile)                   \
    X(WKZ, "WKZ", Int32, Std, pattern::NotCopied | pattern::NotInFile)                                                 \
    X(BEITRAGSART, "BEITRAGSART", Int32, Std, pattern::NotCopied | pattern::NotInFile)                                 \
    X(ZAHLUNGSTYP, "ZAHLUNGSTYP", Int32, Std, pattern::NotCopied | pattern::NotInFile)

class clsRECHNUNGEN_POSItem : public tavoro::InvoiceChildRow
{
public:
    enum Column { CLSRECHNUNGEN_POS_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSRECHNUNGEN_POS_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsRECHNUNGEN_POSItem();
    ~clsRECHNUNGEN_POSItem() override;

    CLSRECHNUNGEN_POS_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // A position nobody numbered takes its place in the collection as its number, and keeps it.
    qint32 POS() const;

    // A new dues key number drops the dues key read before.
    void let(int column, const QVariant &value) override;

    // The dues key (catalogue entry of kind "B" numbered BS_NR), read on first use; nullptr when there is none.
    std::shared_ptr<clsSTAMM1Item> Beitragsschluessel();
    // The member the charge is for, read on first use and kept; nullptr when the address is not there.
    std::shared_ptr<clsADRESSENItem> ZahlungFuer();

    // A journal booking this position covers: marked with the position's ID when the position is written, in the
    // same transaction. A booking that meanwhile lies on another invoice, or is gone, stops the save.
    void coverBooking(qint32 bookingId);
    // Frees what the position covered: the protocol lines of the run that made it are deleted and its journal
    // bookings count as open again. Nothing for a position never written.
    void Undo();

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;

private:
    std::vector<qint32> m_coveredBookings; // to be marked at the next write
    std::shared_ptr<clsSTAMM1> m_beitragsschluessel;
    std::shared_ptr<clsADRESSEN> m_zahlungFuer;
};
