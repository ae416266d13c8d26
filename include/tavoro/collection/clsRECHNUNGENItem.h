#pragma once
// One invoice to one payer (table RECHNUNGEN) with its positions, dunning notices and payments. The invoice row
// stores no amount: the total, the payments, the dunning fees and the open amount come from the children. It is
// written with the address key of the record that owns its collection; the item's own ADR_INR keeps its value.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>
#include <optional>

class clsADRESSEN;
class clsADRESSENItem;
class clsRECHNUNGEN_MAHNUNGEN;
class clsRECHNUNGEN_POS;
class clsRECHNUNGEN_ZAHLUNGEN;

#define CLSRECHNUNGEN_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(Abt_NR, "ABT_NR", Int32, Std)                                                                                    \
    X(KZBEZAHLT, "KZBEZAHLT", Bool, Std, pattern::AlwaysUpdated)                                                        \
    X(GRUPPIERUNG, "GRUPPIERUNG", Int32, Std)                                                                          \
    X(MAHNSTUFE, "MAHNSTUFE", Int32, Std)                                                                              \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsRECHNUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSRECHNUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    static const pattern::TableLayout &tableLayout();

    clsRECHNUNGENItem();
    ~clsRECHNUNGENItem() override;

    CLSRECHNUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The children, read on first use and kept; an invoice not saved yet gets empty ones, so that children added
    // to them are saved with it.
    std::shared_ptr<clsRECHNUNGEN_POS> Positionen();
    std::shared_ptr<clsRECHNUNGEN_MAHNUNGEN> Mahnungen();
    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGEN> ZAHLUNGSEINGAENGE();

    // The amounts from the children held (new ones included), each amount rounded to the cent first: the total
    // of the positions, the payments, the dunning fees, and the open amount (total - payments + fees), which is
    // exactly 0 for an invoice paid to the cent.
    money::Amount Summe();
    money::Amount SummeZahlungseingang();
    money::Amount SummeMahnungen();
    money::Amount SummeOffen();

    // The payer's address, read on first use and kept; nullptr when there is none.
    std::shared_ptr<clsADRESSENItem> Person();

    // The number of different departments among the dues keys of the positions.
    qint16 AbteilungsCount();
    // Whether a position's dues key belongs to the department; a negative number stands for any department.
    bool HasABT(qint32 Abt_NR);

protected:
    bool beforeWrite(bool inserting) override;
    QVariant valueForWrite(int column) const override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::optional<qint32> m_payer; // the owner's address key while an insert writes the row
    std::shared_ptr<clsRECHNUNGEN_POS> m_positionen;
    std::shared_ptr<clsRECHNUNGEN_MAHNUNGEN> m_mahnungen;
    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGEN> m_zahlungen;
    std::shared_ptr<clsADRESSEN> m_person;
};
