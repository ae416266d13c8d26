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
class clsBJOURNALItem;
class clsRECHNUNGEN_MAHNUNGEN;
class clsRECHNUNGEN_MAHNUNGENItem;
class clsRECHNUNGEN_POS;
class clsRECHNUNGEN_ZAHLUNGEN;
class clsRECHNUNGEN_ZAHLUNGENItem;

#define CLSRECHNUNGEN_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(Abt_NR, "ABT_NR", Int32, Std)                                                                                    \
    X(KZBEZAHLT, "KZBEZAHLT", Bool, Std, pattern::AlwaysUpdated)                                                       \
    X(GRUPPIERUNG, "GRUPPIERUNG", Int32, Std)                                                                          \
    X(MAHNSTUFE, "MAHNSTUFE", Int32, Std)                                                                              \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsRECHNUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSRECHNUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSRECHNUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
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

    // "Die Rechnung wurde mittlerweile von einem anderen Benutzer gelöscht.": a payment typed on it is not stored,
    // and it is not printed again; without the other user where this program deleted it.
    QString goneMessage() const override;
    QString goneHereMessage() const override;

    // The number of different departments among the dues keys of the positions.
    qint16 AbteilungsCount();
    // Whether a position's dues key belongs to the department; a negative number stands for any department.
    bool HasABT(qint32 Abt_NR);

    // --- What the invoice does to the journal (defined in clsRECHNUNGENItemJournal.cpp) ---

    // Reverses the invoice's marks in the journal before it is deleted: the bookings its positions covered are
    // open again (the protocol lines of the run that made them go), and the bookings of its dunning fees and
    // payments are deleted through the journal, so that the payer's balance follows. All or nothing.
    void Undo();
    // Undoes and deletes the saved invoice with its rows as one unit; true when it is gone. The item is then
    // deleted and may be taken out of its list. A dunned invoice takes its dunning along: its lines in the dunning
    // runs, each run left without a line, and the payer's dunning level and last dunning where they came from it.
    bool deleteWithUndo();

    // A dunning of the invoice to a new level: the notice, for levels 1 to 3 the fee booking it points to (a
    // debit on the payer's account that no collection run takes), and the invoice's new level.
    struct Dunning
    {
        qint32 level = 0;
        money::Amount fee;
        QDateTime date;
        qint32 runId = 0; // the dunning run, ID_BEITRAGSEINZUG
        qint32 bsNr = 0;  // the dues key of the fee booking; 0 for none
        QString text;     // the text of the fee booking
    };
    // Writes the dunning as one unit: the fee booking, the notice and the invoice's level together, or nothing.
    // The invoice must be saved. The new notice, or nullptr when it failed (reported).
    std::shared_ptr<clsRECHNUNGEN_MAHNUNGENItem> recordDunning(const Dunning &dunning);

    // A new credit booking on the payer's account for a payment on the invoice, not saved: kind "1", the payer's
    // currency, the open amount, the date (today when none is given) and the text "Zahlungseingang " with the date.
    // nullptr when the payer is not there.
    std::shared_ptr<clsBJOURNALItem> newPaymentBooking(const QDate &date = QDate());
    // Takes the paid flag, the dunning level and the row version as stored: another save may have written them
    // while the invoice was shown (a manual booking that balances the account marks every open invoice paid).
    void takeStoredState();
    // Records a payment as one unit: the credit booking (saved here when it is new), the payment on it, and the
    // paid flag once nothing is open, together or nothing. The invoice must be saved. The new payment, or
    // nullptr when it failed (reported; the booking then keeps its values).
    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem> recordPayment(const std::shared_ptr<clsBJOURNALItem> &booking);

protected:
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    // After the delete of a dunned invoice: what its dunning left elsewhere (deleteWithUndo). False when a statement
    // failed (reported).
    bool forgetDunning(qint32 invoice, qint32 payer, const QVariantList &dunningRuns);

    std::optional<qint32> m_payer; // the owner's address key while an insert writes the row
    std::shared_ptr<clsRECHNUNGEN_POS> m_positionen;
    std::shared_ptr<clsRECHNUNGEN_MAHNUNGEN> m_mahnungen;
    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGEN> m_zahlungen;
    std::shared_ptr<clsADRESSEN> m_person;
};
