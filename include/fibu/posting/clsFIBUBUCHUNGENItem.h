#pragma once
// One booking of a fiscal year (table BUCHUNGEN): its account KONTO on the side HABEN_SOLL, the contra account
// GEGENKONTO and the tax account STEUERKONTO, each named by number; STAPELNR is the ID of its batch. How the
// amounts reach the three accounts is the one balance rule (AccountBalance.h). A booking is written only through
// the bookings of its batch (clsFIBUSTAPELItem::Buchungen), which gives it the batch's ID. The ledger's rules hold
// for every save: the booking balances in whole cents within its fiscal year and not after its batch's end
// (Validate names what is wrong), and once posted, or in a posted batch or a closed fiscal year, it keeps its amounts,
// accounts and date; a save that breaks a rule is refused with an error entry (a notice, where what is posted or
// closed refuses it). A booking taken over from the cash book (ID_KASSE_BUCHUNG) is deleted only by a delete that
// gives it back to the cash book (fibu/posting/CashBookReturn.h).

#include "fibu/posting/LedgerRules.h"
#include "pattern/OwnedRow.h"

#include <memory>
#include <optional>

class clsFIBUKOSTENGRUPPENItem;
class clsFIBUSTAPELItem;
class clsFIBUSTEUERSAETZEItem;
namespace fibu {
struct GivenBack;
}

#define CLSFIBUBUCHUNGEN_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(STAPELNR, "STAPELNR", Int32, Std)                                                                                \
    X(LFD_NR, "LFD_NR", Double, Std)                                                                                   \
    X(KONTO, "KONTO", Int32, Std)                                                                                      \
    X(GEGENKONTO, "GEGENKONTO", Int32, Std)                                                                            \
    X(WKZ, "WKZ", Text, Std)                                                                                           \
    X(BETRAGSOLL, "BETRAGSOLL", Double, Std)                                                                           \
    X(BETRAGHABEN, "BETRAGHABEN", Double, Std)                                                                         \
    X(HABEN_SOLL, "HABEN_SOLL", Text, Std)                                                                             \
    X(BELEG_DAT, "BELEG_DAT", Date, Std)                                                                               \
    X(BELEG_NR, "BELEG_NR", Double, Std)                                                                               \
    X(BUCHTEXT, "BUCHTEXT", Text, Std)                                                                                 \
    X(STEUERBETRAG, "STEUERBETRAG", Double, Std)                                                                       \
    X(NR_STEUER, "NR_STEUER", Int32, Std)                                                                              \
    X(ID_BJOURNAL, "ID_BJOURNAL", Int32, Std)                                                                          \
    X(ID_MITGLIED, "ID_MITGLIED", Int32, Std)                                                                          \
    X(ID_SPENDE, "ID_SPENDE", Int32, Std)                                                                              \
    X(nr_kostenstelle1, "nr_kostenstelle1", Int32, Std)                                                                \
    X(nr_kostenstelle2, "nr_kostenstelle2", Int32, Std)                                                                \
    X(nr_kostentraeger1, "nr_kostentraeger1", Int32, Std)                                                              \
    X(nr_kostentraeger2, "nr_kostentraeger2", Int32, Std)                                                              \
    X(KZGEBUCHT, "KZGEBUCHT", Bool, Std)                                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(BUCHUNGSART, "BUCHUNGSART", Text, Std)                                                                           \
    X(STEUERKONTO, "STEUERKONTO", Int32, Std)                                                                          \
    X(SEITE_PN, "SEITE_PN", Int32, Std)                                                                                \
    X(ID_KASSE_BUCHUNG, "ID_KASSE_BUCHUNG", Int32, Std)

class clsFIBUBUCHUNGENItem : public pattern::OwnedRow
{
public:
    enum Column { CLSFIBUBUCHUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUBUCHUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUBUCHUNGENItem();

    CLSFIBUBUCHUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The name of the year's account with that number; "" when there is none.
    QString Kontobezeichnung(qint32 Kontonummer) const;
    // The cost group (TYP 1 cost centre, 2 cost unit) of that number in the booking's year; none when there is none.
    std::shared_ptr<clsFIBUKOSTENGRUPPENItem> KostengruppenItem(qint32 NR, qint32 TYP) const;
    // The tax key NR_STEUER of the booking's year; none when there is none.
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> SteuersaetzeItem() const;
    // The short form of the member-side booking kind BUCHUNGSART ("ZA-R", "SP", ...); "" for any other kind.
    QString BuchungsartKurzform() const;
    // The batch whose bookings hold this one; none for a booking read on its own.
    const clsFIBUSTAPELItem *owningBatch() const;
    // The booking's batch and fiscal year as the ledger rules see them: its batch's, or the stored ones of STAPELNR.
    fibu::LedgerPeriod ledgerPeriod() const;
    // While a delete gives what it takes back to the cash book (fibu::deleteGivingBack): where the booking, taken
    // over from the cash book, notes its cash booking when it goes. Without it such a booking is not deleted.
    void giveBackInto(fibu::GivenBack *givenBack) { m_givenBack = givenBack; }

protected:
    void validateRules(ValCollection &messages) const override;
    void XX_Insert(pattern::HistoryWriter *HisObject) override;
    void XX_Update(pattern::HistoryWriter *HisObject) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    bool beforeWrite(bool inserting) override;

private:
    // Whether the year has an account of that number; false also when the query fails.
    bool accountExists(qint32 Kontonummer) const;
    // Reads the batch and year the save is judged by, once for its rules and its ledger check; false when the read
    // failed, which stops the save with its read's error alone.
    bool periodRead();
    // Whether the save changes nothing posted or closed; else the reason as an error entry. A save checks it after
    // its rules (ItemBase::validForSave), as every save does.
    bool ledgerAllows(const QString &routine);
    QString closedRefusal(const fibu::LedgerPeriod &period) const;
    void amountRules(ValCollection &messages) const;

    // While a save runs: the period it is judged by.
    mutable std::optional<fibu::LedgerPeriod> m_period;
    fibu::GivenBack *m_givenBack = nullptr;
};
