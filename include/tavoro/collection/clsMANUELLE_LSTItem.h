#pragma once
// One direct debit (ART 0) or credit transfer (ART 1) entered by hand (table MANUELLE_LST): the account to debit
// or credit, the invoice it settles, the cash discount and six lines of payment purpose. A row is open while
// BEZAHLT_DATUM is the zero date; writing it into a bank file marks it processed.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>

class clsADRESSEN;
class clsADRESSENItem;

// In table order, which is also the order of the insert, the copy and the export file.
#define CLSMANUELLE_LST_COLUMNS(X)                                                                                     \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(KONTO_NR, "KONTO_NR", Text, Std)                                                                                 \
    X(BLZ, "BLZ", Text, Std)                                                                                           \
    X(BANKNAME, "BANKNAME", Text, Std)                                                                                 \
    X(RECHNUNGS_NR, "RECHNUNGS_NR", Text, Std)                                                                         \
    X(RECHNUNGS_DATUM, "RECHNUNGS_DATUM", Date, Std)                                                                   \
    X(RECHNUNGS_BETRAG, "RECHNUNGS_BETRAG", Double, Std)                                                               \
    X(SKONTO_PROZENT, "SKONTO_PROZENT", Double, Std)                                                                   \
    X(SKONTO_FAELLIG_TAGE, "SKONTO_FAELLIG_TAGE", Int32, Std)                                                          \
    X(SKONTO_FAELLIG_DATUM, "SKONTO_FAELLIG_DATUM", Date, Std)                                                         \
    X(RECH_FAELLIG_TAGE, "RECH_FAELLIG_TAGE", Int32, Std)                                                              \
    X(RECH_FAELLIG_DATUM, "RECH_FAELLIG_DATUM", Date, Std)                                                             \
    X(VZ1, "VZ1", Text, Std)                                                                                           \
    X(VZ2, "VZ2", Text, Std)                                                                                           \
    X(VZ3, "VZ3", Text, Std)                                                                                           \
    X(VZ4, "VZ4", Text, Std)                                                                                           \
    X(VZ5, "VZ5", Text, Std)                                                                                           \
    X(VZ6, "VZ6", Text, Std)                                                                                           \
    X(BEZAHLT_DATUM, "BEZAHLT_DATUM", Date, Std)                                                                       \
    X(BEZAHLT_DURCH, "BEZAHLT_DURCH", Text, Std)                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsMANUELLE_LSTItem : public pattern::ItemBase
{
public:
    enum Column { CLSMANUELLE_LST_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSMANUELLE_LST_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    // The kinds of ART.
    static constexpr qint32 Lastschrift = 0;
    static constexpr qint32 Ueberweisung = 1;

    clsMANUELLE_LSTItem();
    ~clsMANUELLE_LSTItem() override;

    CLSMANUELLE_LST_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The cash discount, RECHNUNGS_BETRAG times SKONTO_PROZENT per cent rounded to the cent, and the amount to pay,
    // the invoice amount less that discount; never stored.
    money::Amount Skontobetrag() const;
    money::Amount ZahlBetrag() const;
    // Whether the row went into a bank file.
    bool bezahlt() const;

    // The address's "NAME1, VORNAME" and member number as text; empty when no address has ADR_INR.
    QString Mitgliedsname() const;
    QString Mitgliedsnummer() const;
    // The current (not former) member with the member number when it is above 0, else the address with the
    // address key when that is above 0; nullptr when there is none or both are 0 or less.
    std::shared_ptr<clsADRESSENItem> GetMitglied(qint32 MITGLNR, qint32 ADRINR);

    // Marks the open row as written into a bank file on `day` through its own bank and saves it. Needs the right
    // to run collections and write their bank files; refuses a row already processed or with wrong account
    // data. False when refused or failed (reported).
    bool markProcessed(const QDateTime &day);

protected:
    // The account must be one a bank file can take: bank code of 8 digits, account number of 1 to 10 digits.
    void validateRules(ValCollection &messages) const override;

private:
    std::shared_ptr<clsADRESSEN> m_mitglied; // the list of the last GetMitglied
};
