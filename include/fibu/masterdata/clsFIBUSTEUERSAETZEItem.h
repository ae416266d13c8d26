#pragma once
// One tax key of a fiscal year (table STEUERSAETZE): its number, rate, whether the rate is contained in an entered
// amount ("i.H.") or added to it ("v.H."), output tax (TYP 1) or input tax (TYP 2), and the account collecting the
// tax (USTKONTO). Bookings and accounts name a key by its number.

#include "fibu/masterdata/TaxSplit.h"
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

    // Whether an amount typed with the key is its net amount ("v.H.": the tax comes on top); under any other ART it
    // is the gross amount with the tax contained.
    bool TypedIsNet() const;
    // An amount typed with the key split by the accounting's one tax rule (fibu/masterdata/TaxSplit.h): from the net
    // under "v.H.", from the gross under any other ART. A negative amount gives the same split with its signs.
    fibu::TaxSplit Aufteilung(money::Amount betrag) const;
    // Whether a booking refers to the key: KZinUSE is true after an error, IsUsed false.
    bool KZinUSE() const;
    bool IsUsed() const;
    // Every booking of the key, posted or not, by voucher number; read anew.
    std::shared_ptr<clsFIBUBUCHUNGEN> SteuersaetzeBuchungen() const;
    // Whether the key is a standard key of the year's template database.
    bool KZisSTANDARD() const;
    // Taxable turnover and tax of the key over the posted bookings of the batch StapelID (when above 0), else of
    // the batches StapelIDs (IDs joined by ","), else of the period VON..BIS (when both are given), else of the
    // year; summed in cents. The turnover is credits less debits; SteuerBetrag is the tax's magnitude.
    money::Amount SteuerUmsatz(qint32 StapelID, const QString &StapelIDs = QString(), const QDate &VON = QDate(),
                               const QDate &BIS = QDate()) const;
    money::Amount SteuerBetrag(qint32 StapelID, const QString &StapelIDs = QString(), const QDate &VON = QDate(),
                               const QDate &BIS = QDate()) const;
    // The key's tax as its collecting account books it, over the same scope: the tax credited (on rows debiting
    // their account) less the tax debited. A charge of output tax counts positive and its refund negative; input
    // tax the other way round. What the VAT return and the value sheets sum, so that they equal the books.
    money::Amount SteuerSaldo(qint32 StapelID, const QString &StapelIDs = QString(), const QDate &VON = QDate(),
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
