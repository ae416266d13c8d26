/*
 * Holds one protocol line of a debit run and finds the run, booking, names and person that belong
 * to it. IDs not stored yet come from the objects around the line: the run through the parent
 * list, the booking from the one held in memory. Looked-up bookings and names are kept until let
 * changes their column. After an insert, the line writes its run's ID into the booking.
 */
#include "tavoro/dues/clsSOLLSTELLUNG_LOGItem.h"

#include "CatalogueName.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"
#include "tavoro/members/clsADRESSEN.h"

PATTERN_TABLE_LAYOUT(clsSOLLSTELLUNG_LOGItem, "SOLLSTELLUNG_LOG", "clsSOLLSTELLUNG_LOG", CLSSOLLSTELLUNG_LOG_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // A saved line compares its next changes with what it saved.
                         s.setOldValuesAfterInsert = true;
                         s.belongsTo("ID_SOLLSTELLUNG", QStringLiteral("SOLLSTELLUNGEN"), QStringLiteral("ID"),
                                     QStringLiteral("Der Sollstellungslauf, zu dem diese Zeile gehört"));
                     });

clsSOLLSTELLUNG_LOGItem::clsSOLLSTELLUNG_LOGItem() : ItemBase(tableLayout()) {}

clsSOLLSTELLUNG_LOGItem::~clsSOLLSTELLUNG_LOGItem() = default;

clsSOLLSTELLUNG_LOG *clsSOLLSTELLUNG_LOGItem::Parent() const
{
    return dynamic_cast<clsSOLLSTELLUNG_LOG *>(ParentCollection());
}

// The stored ID wins; otherwise the list that holds the line is asked for its run. If there is no
// run either, an error is reported and the result is 0.
qint32 clsSOLLSTELLUNG_LOGItem::ID_SOLLSTELLUNG() const
{
    const qint32 stored = intValue(Col_ID_SOLLSTELLUNG);
    if (stored != 0)
        return stored;
    const clsSOLLSTELLUNG_LOG *list = Parent();
    const auto *run = list ? dynamic_cast<const clsSOLLSTELLUNGENItem *>(list->Parent()) : nullptr;
    if (!run) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                    QStringLiteral("ID_SOLLSTELLUNG (Get)"));
        return 0;
    }
    return run->ID();
}

// While the column is still 0, the ID comes from the booking object, if one is held.
qint32 clsSOLLSTELLUNG_LOGItem::ID_BJOURNAL() const
{
    const qint32 stored = intValue(Col_ID_BJOURNAL);
    if (stored != 0)
        return stored;
    return m_booking ? m_booking->ID() : 0;
}

// Reading by column must give the same resolved IDs as the two getters, not a stored 0. The result
// is placed in the caller's variable, so the returned reference stays valid after this call.
const QVariant &clsSOLLSTELLUNG_LOGItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_ID_SOLLSTELLUNG)
        return computed = ID_SOLLSTELLUNG();
    if (column == Col_ID_BJOURNAL)
        return computed = ID_BJOURNAL();
    return ItemBase::getterValue(column, computed);
}

void clsSOLLSTELLUNG_LOGItem::let(int column, const QVariant &value)
{
    ItemBase::let(column, value);
    // Both the booking and its list must go: with the list left in place, objBJournal would take
    // the old booking from it again.
    if (column == Col_ID_BJOURNAL) {
        m_booking.reset();
        m_bookingList.reset();
    } else if (column == Col_Abteilung) {
        m_abteilungText.clear();
    } else if (column == Col_BS) {
        m_bsText.clear();
    }
}

// Loads the booking at first use. The list is kept even if it is empty, so a booking that does not
// exist is queried once and gives null until let sets the ID again.
std::shared_ptr<clsBJOURNALItem> clsSOLLSTELLUNG_LOGItem::objBJournal() const
{
    if (m_booking || intValue(Col_ID_BJOURNAL) < 1)
        return m_booking;
    if (!m_bookingList) {
        m_bookingList = std::make_shared<clsBJOURNAL>();
        m_bookingList->setParent(const_cast<clsSOLLSTELLUNG_LOGItem *>(this));
        m_bookingList->OpenCollection(QStringLiteral("Select * from BJOURNAL WHERE ID=?"),
                                      QVariantList{intValue(Col_ID_BJOURNAL)});
    }
    if (m_bookingList->CountAll() > 0)
        m_booking = m_bookingList->Item(1);
    return m_booking;
}

QString clsSOLLSTELLUNG_LOGItem::AbteilungText() const
{
    return dues::catalogueName(context(), m_abteilungText, "A", Abteilung(), tableLayout().itemClass,
                               QStringLiteral("AbteilungText (Get)"));
}

QString clsSOLLSTELLUNG_LOGItem::BSText() const
{
    return dues::catalogueName(context(), m_bsText, "B", BS(), tableLayout().itemClass, QStringLiteral("BSText (Get)"));
}

std::shared_ptr<clsADRESSENItem> clsSOLLSTELLUNG_LOGItem::FehlerPerson() const
{
    if (!m_person) {
        m_person = std::make_shared<clsADRESSEN>();
        m_person->setParent(const_cast<clsSOLLSTELLUNG_LOGItem *>(this));
        m_person->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"),
                                 QVariantList{FEHLER_ADRINR()});
    }
    return m_person->CountAll() > 0 ? m_person->Item(1) : nullptr;
}

// The booking must have its ID before the line is inserted. Without one the update is skipped, and
// later saves of the line do not make up for it.
void clsSOLLSTELLUNG_LOGItem::afterWrite(bool inserting)
{
    // The journal learns which run wrote a booking from its protocol line. Not stamped: the booking is the line's
    // own, written with it by the same run, which no window holds yet.
    if (!inserting || ID_BJOURNAL() < 1)
        return;
    context().DBLayer()->ExecuteSQL(QStringLiteral("UPDATE BJOURNAL SET ID_SOLLSTELLUNG = ? WHERE ID = ?"),
                                    {ID_SOLLSTELLUNG(), ID_BJOURNAL()}, tableLayout().itemClass,
                                    QStringLiteral("XX_Insert"));
}
