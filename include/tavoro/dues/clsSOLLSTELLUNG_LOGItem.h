#pragma once
// One line of a debit-position run's log (table SOLLSTELLUNG_LOG): a protocol line for each booking the run wrote
// (KZFEHLER false, its booking in objBJournal) or an error line for each problem or notice of the calculation
// (KZFEHLER true, the member in FEHLER_ADRINR). A new line takes the run's ID from its list's owner and the
// booking's ID from its booking object until they are set.

#include "pattern/ItemBase.h"

#include <memory>

class clsADRESSEN;
class clsADRESSENItem;
class clsBJOURNAL;
class clsBJOURNALItem;
class clsSOLLSTELLUNG_LOG;

// In the order of the insert.
#define CLSSOLLSTELLUNG_LOG_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_SOLLSTELLUNG, "ID_SOLLSTELLUNG", Int32, Own)                                                                  \
    X(ID_BJOURNAL, "ID_BJOURNAL", Int32, Own)                                                                          \
    X(Abteilung, "ABTEILUNG", Int32, Std)                                                                              \
    X(BS, "BS", Int32, Std)                                                                                            \
    X(KZFEHLER, "KZFEHLER", Bool, Std)                                                                                 \
    X(FEHLER_ADRINR, "FEHLER_ADRINR", Int32, Std)                                                                      \
    X(FEHLERART, "FEHLERART", Int32, Std)                                                                              \
    X(FEHLERTEXT, "FEHLERTEXT", Text, Std)                                                                             \
    X(ZAHLERFULLNAME, "ZAHLERFULLNAME", Text, Std)                                                                     \
    X(Zeitraum, "ZEITRAUM", Text, Std)                                                                                 \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(BEMERKUNG, "BEMERKUNG", Text, Std)                                                                               \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsSOLLSTELLUNG_LOGItem : public pattern::ItemBase
{
public:
    enum Column { CLSSOLLSTELLUNG_LOG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSOLLSTELLUNG_LOG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSOLLSTELLUNG_LOGItem();
    ~clsSOLLSTELLUNG_LOGItem() override;

    CLSSOLLSTELLUNG_LOG_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    clsSOLLSTELLUNG_LOG *Parent() const;

    // The stored value, else the ID of the run that owns the list (0, reported, without one).
    qint32 ID_SOLLSTELLUNG() const;
    // The stored value, else the ID of the booking object, else 0.
    qint32 ID_BJOURNAL() const;
    // Setting ID_BJOURNAL drops the booking object, Abteilung and BS their names.
    void let(int column, const QVariant &value) override;

    // The line's booking: the one the calculation gave it, else the booking of ID_BJOURNAL, read once.
    std::shared_ptr<clsBJOURNALItem> objBJournal() const;
    void setobjBJournal(std::shared_ptr<clsBJOURNALItem> booking) { m_booking = std::move(booking); }
    // The names of the department and of the dues key; read until found, kept until the number is set again.
    QString AbteilungText() const;
    QString BSText() const;
    // The member of an error line (current members only); nullptr when there is none.
    std::shared_ptr<clsADRESSENItem> FehlerPerson() const;
    // The run's currency: always 1.
    qint16 WKZ() const { return 1; }

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;

private:
    mutable std::shared_ptr<clsBJOURNALItem> m_booking;
    mutable std::shared_ptr<clsBJOURNAL> m_bookingList;
    mutable std::shared_ptr<clsADRESSEN> m_person;
    mutable QString m_abteilungText;
    mutable QString m_bsText;
};
