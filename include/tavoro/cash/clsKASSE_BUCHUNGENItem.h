#pragma once
// One receipt or expense of a cash box (table KASSE_BUCHUNGEN), with what its later posting into the accounting
// needs. It passes three states, forward through its own saves: in the cash book (KZFIBU false), handed over to the
// accounting (KZFIBU true), posted there (KZGEBUCHT true as well). Only the accounting takes a step back: a booking
// it took over goes back to "handed over" when its batch booking is deleted before the batch is posted (GiveBack).
// It is written into the cash box that owns its list.

#include "platform/Amount.h"
#include "tavoro/core/OwnedRow.h"

#include <vector>

class AttachedDatabase;

// In the order of the insert and the export file.
#define CLSKASSE_BUCHUNGEN_COLUMNS(X)                                                                                  \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_KASSE, "ID_KASSE", Int32, Std)                                                                                \
    X(EINNAHMEN, "EINNAHMEN", Double, Std)                                                                             \
    X(AUSGABEN, "AUSGABEN", Double, Std)                                                                               \
    X(BELEGNR, "BELEGNR", Int32, Std)                                                                                  \
    X(Mitgliedsnummer, "MITGLIEDSNUMMER", Int32, Std)                                                                  \
    X(BELEGDATUM, "BELEGDATUM", Date, Std)                                                                             \
    X(NR_STEUER, "NR_STEUER", Int32, Std)                                                                              \
    X(GEGENKONTO, "GEGENKONTO", Int32, Std)                                                                            \
    X(NR_KOSTENSTELLE, "NR_KOSTENSTELLE", Int32, Std)                                                                  \
    X(NR_KOSTENTRAEGER, "NR_KOSTENTRAEGER", Int32, Std)                                                                \
    X(KZGEBUCHT, "KZGEBUCHT", Bool, Std)                                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(BUCHUNGSTEXT, "BUCHUNGSTEXT", Text, Std)                                                                         \
    X(KZFIBU, "KZFIBU", Bool, Std)

class clsKASSE_BUCHUNGENItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSKASSE_BUCHUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSKASSE_BUCHUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsKASSE_BUCHUNGENItem();
    ~clsKASSE_BUCHUNGENItem() override;

    CLSKASSE_BUCHUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // What the booking adds to the cash book's balance, in cents: receipts less expenses.
    money::Amount saldo() const;

    // A save that its state rules refuse is reported, not silently skipped.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;

    // Gives the cash bookings of those IDs, which the accounting took over, back to the cash book: handed over and
    // waiting for the take-over again (KZGEBUCHT false), each row stamped as a save stamps it, written in the
    // accounting's transaction over both files, the member database joined to the fiscal year's connection as
    // `cashBook`. False, with the reason reported in `members`, when one of them is not taken over (another user gave
    // it back meanwhile): the caller's transaction must then not stand.
    static bool GiveBack(pattern::DataContext &members, const std::vector<qint32> &ids,
                         const AttachedDatabase &cashBook);

protected:
    // The states move only forward, and a booking is posted only after it was handed over.
    void validateRules(ValCollection &messages) const override;
};
