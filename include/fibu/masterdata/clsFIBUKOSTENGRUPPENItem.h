#pragma once
// One cost centre (TYP 1) or cost unit (TYP 2) of a fiscal year (table KOSTENGRUPPEN), with a number unique within
// its kind and a planned amount per calendar month. On a booking, number 1 belongs to its account, number 2 to its
// contra account and tax account.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>

class clsFIBUBUCHUNGEN;

#define CLSFIBUKOSTENGRUPPEN_COLUMNS(X)                                                                                \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_MANDANT, "ID_MANDANT", Int32, Std)                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(TYP, "TYP", Int32, Std)                                                                                          \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(JAHR, "JAHR", Int32, Std)                                                                                        \
    X(JANUAR, "JANUAR", Double, Std)                                                                                   \
    X(FEBRUAR, "FEBRUAR", Double, Std)                                                                                 \
    X(MAERZ, "MAERZ", Double, Std)                                                                                     \
    X(APRIL, "APRIL", Double, Std)                                                                                     \
    X(MAI, "MAI", Double, Std)                                                                                         \
    X(JUNI, "JUNI", Double, Std)                                                                                       \
    X(JULI, "JULI", Double, Std)                                                                                       \
    X(AUGUST, "AUGUST", Double, Std)                                                                                   \
    X(SEPTEMBER, "SEPTEMBER", Double, Std)                                                                             \
    X(OKTOBER, "OKTOBER", Double, Std)                                                                                 \
    X(NOVEMBER, "NOVEMBER", Double, Std)                                                                               \
    X(DEZEMBER, "DEZEMBER", Double, Std)                                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUKOSTENGRUPPENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUKOSTENGRUPPEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUKOSTENGRUPPEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUKOSTENGRUPPENItem();

    CLSFIBUKOSTENGRUPPEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // "nicht definiert", "Erlöse" or "Kosten" for ART 0, 1, 2; else "".
    QString ArtText() const;
    // The twelve monthly amounts, summed in cents.
    money::Amount Gesamtsumme() const;
    // Whether a booking names the cost group on either side, posted or not; true after an error.
    bool KZinUSE() const;
    // The bookings of this cost group on the account KONTO by date and voucher, only posted ones with KZGebucht: its
    // number 1 with the account as KONTO, its number 2 with it as contra or tax account. Cost centres (TYP 1) in
    // the cost-centre columns, any other TYP in the cost-unit columns. Read anew.
    std::shared_ptr<clsFIBUBUCHUNGEN> Buchungen(qint32 KONTO, bool KZGebucht) const;
    // Whether the number may become NeueNR: always for its own number, else only while no booking uses it.
    bool KZNrAenderbar(qint32 NeueNR) const;
    // The balance of one calendar month of the posted bookings that carry this number on the contra side, Feld
    // naming the column ("nr_kostenstelle2" or "nr_kostentraeger2", any case): the net amount of a row crediting
    // its account, less that of a row debiting it. 0 for number 0 and any other Feld.
    money::Amount OLD_Saldo(const QString &Feld, qint16 Monat, qint16 JAHR) const;

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    QString uniqueMessage(int column) const override;
};
