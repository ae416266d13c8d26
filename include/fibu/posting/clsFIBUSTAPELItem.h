#pragma once
// One batch of bookings of a fiscal year: number, name and period; a posted batch is closed (KZGESCHLOSSEN).
// The batch saves and deletes the bookings it holds with itself, in one transaction: to write many bookings, add
// them to Buchungen() and Apply the batch once; Buchen posts the batch and all its bookings. A posted batch, and
// every batch of a closed fiscal year, keeps its bookings and period as they are: only the page counts and flags
// of its printouts and of the entry screen still change. An open batch holding bookings taken over from the cash
// book is deleted only by a delete that gives them back (fibu/posting/CashBookReturn.h).

#include "fibu/posting/LedgerRules.h"
#include "pattern/OwnedRow.h"
#include "platform/Amount.h"

#include <functional>
#include <memory>
#include <optional>
#include <QStringList>

class clsFIBUANLAGENItem;
namespace fibu {
struct GivenBack;
struct SideSums;
} // namespace fibu
class clsFIBUBUCHUNGEN;
class clsFIBUBUCHUNGENItem;

#define CLSFIBUSTAPEL_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(VON, "VON", Date, Std)                                                                                           \
    X(BIS, "BIS", Date, Std)                                                                                           \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZGESCHLOSSEN, "KZGESCHLOSSEN", Bool, Std)                                                                       \
    X(GESCHLOSSEN_AM, "GESCHLOSSEN_AM", Date, Std)                                                                     \
    X(GESCHLOSSEN_VON, "GESCHLOSSEN_VON", Int32, Std)                                                                  \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(Buchungsjahr, "BUCHUNGSJAHR", Text, Std)                                                                         \
    X(ID_BUCHUNGSJAHR, "ID_BUCHUNGSJAHR", Int32, Std)                                                                  \
    X(SEITEN_JOURNAL, "SEITEN_JOURNAL", Int32, Std)                                                                    \
    X(SEITEN_PRIMANOTA, "SEITEN_PRIMANOTA", Int32, Std)                                                                \
    X(KZKONTOBLATT, "KZKONTOBLATT", Bool, Std)                                                                         \
    X(KZKONTOFIX, "KZKONTOFIX", Bool, Std)                                                                             \
    X(KZGEGENKONTOFIX, "KZGEGENKONTOFIX", Bool, Std)                                                                   \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUSTAPELItem : public pattern::OwnedRow
{
public:
    enum Column { CLSFIBUSTAPEL_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUSTAPEL_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    // The number of a new batch that takes the year's next number when it is saved: one above the highest the
    // year's counter handed out and the year's batches hold, drawn under the write lock of the save, so that two
    // users making batches at once get a number each.
    static constexpr qint32 NextNumber = -2;
    // Gives a new batch, for its form to show, the number its save is to take: the year's next as the counter would
    // issue it now, not issued yet. The save draws the number under its write lock as for NextNumber, so it is this
    // one unless another user's batch took it meanwhile, and then the next free one. False when the number could not
    // be read (reported).
    bool ProposeNumber();

    clsFIBUSTAPELItem();
    ~clsFIBUSTAPELItem() override;

    CLSFIBUSTAPEL_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    using ItemBase::Apply;
    // Refused, with an error entry, where it would change what is posted or closed.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;
    // The batch, with the period it holds now, and its fiscal year as the ledger rules see them; while the batch is
    // saved, whether it was posted and its year closed when the save began.
    fibu::LedgerPeriod ledgerPeriod() const;
    // "Der Stapel … wurde mittlerweile von einem anderen Benutzer gelöscht.": the one word on a batch that is gone,
    // whatever was asked of it (a save, its bookings, its posting).
    QString goneMessage() const override;

    // The batch's bookings by date, voucher and running number, read on first use and kept (bookings added to it
    // stay in it); Neu reads them again.
    std::shared_ptr<clsFIBUBUCHUNGEN> Buchungen(bool Neu = false);
    void RefreshBuchungen() { m_buchungen.reset(); }

    // Whether the stored batch holds bookings taken over from the cash book (read anew).
    bool HoldsTakenOver() const;
    // While a delete of the batch gives its bookings taken over from the cash book back to it
    // (fibu::deleteGivingBack, which tells each of its bookings too): where they note what they give back. Without
    // it such a batch is not deleted.
    void giveBackInto(fibu::GivenBack *givenBack) { m_givenBack = givenBack; }

    // Posts the batch: closed today by the user with that ID, every booking marked posted, all saved together.
    void Buchen(qint32 GESCHLOSSEN_VON, pattern::HistoryWriter *HisObject = nullptr);
    // What would stop Buchen, judged as its save judges, without writing: the fiscal year or the batch closed, or
    // the batch's or a booking's checks failing. One line each, a booking named by `label`; empty when the batch
    // can be posted.
    QStringList postingRefusals(const std::function<QString(const clsFIBUBUCHUNGENItem &)> &label);

    // The stored bookings of the batch with that tax key number (NR_STEUER), by voucher number; read anew.
    std::shared_ptr<clsFIBUBUCHUNGEN> SteuersaetzeBuchungen(qint32 SteuerID) const;
    // The net turnover of the batch's bookings with that tax key: the net amounts of the rows that debit their
    // account less those of the rows that credit it; posted or not, in cents.
    money::Amount SteuerUmsatz(qint32 SteuerID) const;
    // The sum of the tax of the batch's bookings with that tax key, whatever their side.
    money::Amount SteuerBetrag(qint32 SteuerID) const;

    // Books the year's depreciation of every asset not yet depreciated into this saved batch (the depreciation
    // run). Each asset's depreciation entry, its booking and its flag are written together or not at all; an asset
    // whose booking is refused is reported and left for a later run.
    void Anlagenfortschreibung();

    // "VON - BIS" as short dates; "NR - Buchungsjahr" with the number written with three digits at least.
    QString Zeitraum() const;
    QString FormattedNumber() const;

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;
    void applyChildren(pattern::HistoryWriter *HisObject) override;

private:
    // One asset's depreciation of the fiscal year from yearVon to yearBis into this batch (the run's step per
    // asset).
    void XX_Fortschreibung(clsFIBUANLAGENItem &asset, const QDate &yearVon, const QDate &yearBis);
    // The sums of a column over the batch's bookings with that tax key, of the rows on side "S" and on side "H".
    fibu::SideSums taxSums(const QString &column, qint32 SteuerID, const QString &routine) const;

    // Why this batch's own save is refused; "" when it is not.
    QString refusal(const fibu::LedgerPeriod &period) const;
    // The stored bookings of the batch taken over from the cash book, as the ledger's messages name them.
    QStringList takenOverBookings() const;

    // Whether a new batch's number is only shown and is drawn by its insert (NextNumber, ProposeNumber).
    bool numberDrawnOnInsert() const;

    std::shared_ptr<clsFIBUBUCHUNGEN> m_buchungen;
    std::optional<fibu::LedgerPeriod> m_saving; // while the batch is saved: its period as the save began
    fibu::GivenBack *m_givenBack = nullptr;
    bool m_numberProposed = false;
};
