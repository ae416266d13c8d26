#pragma once
// One line of a collection run's protocol (table BEITRAGSEINZUEGE_LOG): a protocol line for each amount the run
// collected, invoiced or dunned (KZFEHLER false), or an error line for a member it had to skip (KZFEHLER true).
// A new line takes the run's ID from its list's owner and the booking's ID from its booking object until they are
// set. Saving a line writes no change history; a line with a booking marks that booking with the run.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>

class clsADRESSEN;
class clsADRESSENItem;
class clsBEITRAGSSCHLUESSEL;
class clsBJOURNAL;
class clsBJOURNALItem;
class clsRECHNUNGEN;
class clsRECHNUNGENItem;
class clsBEITRAGSEINZUEGE_LOG;

// In the order of the insert.
#define CLSBEITRAGSEINZUEGE_LOG_COLUMNS(X)                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_BEITRAGSEINZUG, "ID_BEITRAGSEINZUG", Int32, Own)                                                              \
    X(ID_BJOURNAL, "ID_BJOURNAL", Int32, Own)                                                                          \
    X(Abteilung, "ABTEILUNG", Int32, Std)                                                                              \
    X(BS, "BS", Int32, Std)                                                                                            \
    X(KZFEHLER, "KZFEHLER", Bool, Std)                                                                                 \
    X(FEHLER_ADRINR, "FEHLER_ADRINR", Int32, Std)                                                                      \
    X(FEHLERART, "FEHLERART", Int32, Std)                                                                              \
    X(FEHLERTEXT, "FEHLERTEXT", Text, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(ZAHLERFULLNAME, "ZAHLERFULLNAME", Text, Std)                                                                     \
    X(BEMERKUNG, "BEMERKUNG", Text, Std)                                                                               \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(BUCHUNGSTEXT, "BUCHUNGSTEXT", Text, Std)                                                                         \
    X(ADRINR, "ADRINR", Int32, Std)                                                                                    \
    X(ADRINR_ZAHLUNGFUER, "ADRINR_ZAHLUNGFUER", Int32, Std)                                                            \
    X(ID_RECHNUNGENPOS, "ID_RECHNUNGENPOS", Int32, Std)                                                                \
    X(ID_RECHNUNG_MAHN, "ID_RECHNUNG_MAHN", Int32, Std)                                                                \
    X(MAHNSTUFE_ALT, "MAHNSTUFE_ALT", Int32, Std)                                                                      \
    X(MAHNGEBUEHR, "MAHNGEBUEHR", Double, Std)                                                                         \
    X(MAHN_OFFENERBETRAGALT, "MAHN_OFFENERBETRAGALT", Double, Std)                                                     \
    X(MAHN_OFFENERBETRAGNEU, "MAHN_OFFENERBETRAGNEU", Double, Std)                                                     \
    X(MAHNSTUFE_NEU, "MAHNSTUFE_NEU", Int32, Std)

class clsBEITRAGSEINZUEGE_LOGItem : public pattern::ItemBase
{
public:
    enum Column { CLSBEITRAGSEINZUEGE_LOG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSBEITRAGSEINZUEGE_LOG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsBEITRAGSEINZUEGE_LOGItem();
    ~clsBEITRAGSEINZUEGE_LOGItem() override;

    CLSBEITRAGSEINZUEGE_LOG_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    clsBEITRAGSEINZUEGE_LOG *Parent() const;

    // The stored value, else the ID of the run that owns the list.
    qint32 ID_BEITRAGSEINZUG() const;
    // The stored value, else the ID of the booking object, else 0.
    qint32 ID_BJOURNAL() const;
    // Setting ID_BJOURNAL drops the booking, Abteilung and BS their names, ADRINR and ADRINR_ZAHLUNGFUER their
    // addresses.
    void let(int column, const QVariant &value) override;

    // The line's amount to the cent.
    money::Amount amount() const { return money::Amount::fromDouble(BETRAG()); }

    // The booking a dunning run handed to the line, else the booking of ID_BJOURNAL, read once.
    std::shared_ptr<clsBJOURNALItem> OBJBuchung() const;
    void setOBJBuchung(std::shared_ptr<clsBJOURNALItem> booking) { m_booking = std::move(booking); }
    // The payer, the member paid for and the member of an error line (current addresses only); nullptr when none.
    std::shared_ptr<clsADRESSENItem> Person() const;
    std::shared_ptr<clsADRESSENItem> ZahlungFuer() const;
    std::shared_ptr<clsADRESSENItem> FehlerPerson() const;
    // The names of the department and of the dues key; read until found.
    QString AbteilungText() const;
    QString BSText() const;
    // The dues-key assignments of the key BS (every member's), read once.
    std::shared_ptr<clsBEITRAGSSCHLUESSEL> Beitragsschluessel() const;
    // The invoice a dunning line dunned (ID_RECHNUNG_MAHN), read once; nullptr for none.
    std::shared_ptr<clsRECHNUNGENItem> Rechnung() const;
    // Whether the invoice of the line's position (ID_RECHNUNGENPOS) is paid; false without one.
    bool KZRechnungBezahlt() const;
    // The number of departments among the positions of the invoice that holds the line's position, and of the
    // invoice a dunning line dunned; 0 without one.
    qint16 AbteilungsCount() const;
    qint16 AbteilungsCountMahnung() const;

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;

private:
    mutable std::shared_ptr<clsBJOURNALItem> m_booking;
    mutable std::shared_ptr<clsBJOURNAL> m_bookingList;
    mutable std::shared_ptr<clsADRESSEN> m_person;
    mutable std::shared_ptr<clsADRESSEN> m_member;
    mutable std::shared_ptr<clsADRESSEN> m_fehlerPerson;
    mutable QString m_abteilungText;
    mutable QString m_bsText;
    mutable std::shared_ptr<clsBEITRAGSSCHLUESSEL> m_keys;
    mutable std::shared_ptr<clsRECHNUNGEN> m_invoice;
};
