#pragma once
// One tax key of a fiscal year (table STEUERSAETZE): its number, rate, whether the rate is contained in an entered
// amount ("i.H.") or added to it ("v.H."), output tax (TYP 1) or input tax (TYP 2), and the account collecting the
// tax (USTKONTO). Bookings and accounts name a key by its number.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>
#include <optional>

class clsDbLayer;
class clsFIBUBUCHUNGEN;

#define CLSFIBUSTEUERSAETZE_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(BEZEICHNUNG, "BEZEICHNUNG", Text, Std)                                                                           \
    X(PROZENTSATZ, "PROZENTSATZ", Double, Std)                                                                         \
    X(ART, "ART", Text, Std)                                                                                           \
    X(USTKONTO, "USTKONTO", Text, Std)                                                                                 \
    X(USTKONTO2, "USTKONTO2", Text, Std)                                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(TYP, "TYP", Int32, Std)

class clsFIBUSTEUERSAETZEItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUSTEUERSAETZE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUSTEUERSAETZE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();
    // The tax-account flags of a year's accounts anew: set on the accounts that collect a tax key's tax and on
    // the input-tax and output-tax fixed accounts, cleared on every other.
    static void RefreshTaxAccounts(clsDbLayer &layer);

    clsFIBUSTEUERSAETZEItem();

    CLSFIBUSTEUERSAETZE_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The tax in an entered amount, the one tax rule of the accounting: "v.H." adds the rate to the amount (amount ×
    // rate / 100), every other ART has it contained (amount × rate / (100 + rate)); worked out exactly and rounded
    // to the cent half away from zero. A negative amount gives the same tax with its sign.
    money::Amount SteuerAus(money::Amount betrag) const;
    // Whether a booking refers to the key: KZinUSE is true after an error, IsUsed false.
    bool KZinUSE() const;
    bool IsUsed() const;
    // Every booking of the key, posted or not, by voucher number; read anew.
    std::shared_ptr<clsFIBUBUCHUNGEN> SteuersaetzeBuchungen() const;
    // Whether the key is a standard key of the year's template database.
    bool KZisSTANDARD() const;
    // Taxable turnover and tax of the key over the posted bookings of the batch StapelID (when above 0), else of
    // the batches StapelIDs (IDs joined by ","), else of the period VON..BIS (when both are given), else of the
    // year; summed in cents. The tax is never negative.
    money::Amount SteuerUmsatz(qint32 StapelID, const QString &StapelIDs = QString(), const QDate &VON = QDate(),
                               const QDate &BIS = QDate()) const;
    money::Amount SteuerBetrag(qint32 StapelID, const QString &StapelIDs = QString(), const QDate &VON = QDate(),
                               const QDate &BIS = QDate()) const;

protected:
    void validateRules(ValCollection &messages) const override;
    void afterWrite(bool inserting) override;
    // A key that bookings use is not deleted: they would lose their rate.
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    // Whether a booking refers to the key; none when the query failed.
    std::optional<bool> bookingsUseKey(const QString &routine) const;
    // The sums of a column over the key's posted bookings in the scope, of the rows on side "S" and on side "H".
    std::pair<money::Amount, money::Amount> sums(const QString &column, qint32 StapelID, const QString &StapelIDs,
                                                 const QDate &VON, const QDate &BIS) const;
};
