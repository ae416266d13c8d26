/*
 * Represents one log line of a collection run, and answers questions over a whole list of such
 * lines. Its booking, addresses, contribution keys and dunned invoice are read on first use and
 * held in members, and let drops what was held when the key column behind it changes. While the
 * stored keys of the run and the booking are 0, both come from the objects around the line, and
 * getterValue passes on the same result. Once a line is inserted, afterWrite enters the run in the
 * journal booking. Paid marks and department counts are not held but queried at each call.
 */
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOGItem.h"

#include "dues/CatalogueName.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

PATTERN_TABLE_LAYOUT(clsBEITRAGSEINZUEGE_LOGItem, "BEITRAGSEINZUEGE_LOG", "clsBEITRAGSEINZUEGE_LOG",
                     CLSBEITRAGSEINZUEGE_LOG_COLUMNS, [](pattern::TableLayout &s) {
                         // A saved line compares its next changes with what it saved.
                         s.setOldValuesAfterInsert = true;
                         s.belongsTo("ID_BEITRAGSEINZUG", QStringLiteral("BEITRAGSEINZUEGE"), QStringLiteral("ID"),
                                     QStringLiteral("Der Lauf, zu dem diese Zeile gehört"));
                     });

clsBEITRAGSEINZUEGE_LOGItem::clsBEITRAGSEINZUEGE_LOGItem() : ItemBase(tableLayout()) {}

clsBEITRAGSEINZUEGE_LOGItem::~clsBEITRAGSEINZUEGE_LOGItem() = default;

// Null when the line hangs in no list or in a list of another class, so callers have to test the
// result.
clsBEITRAGSEINZUEGE_LOG *clsBEITRAGSEINZUEGE_LOGItem::Parent() const
{
    return dynamic_cast<clsBEITRAGSEINZUEGE_LOG *>(ParentCollection());
}

// The stored key wins. A line whose column is still 0 takes the ID of the run that owns its list,
// and gets 0 if there is no such run.
qint32 clsBEITRAGSEINZUEGE_LOGItem::ID_BEITRAGSEINZUG() const
{
    const qint32 stored = intValue(Col_ID_BEITRAGSEINZUG);
    if (stored != 0)
        return stored;
    const clsBEITRAGSEINZUEGE_LOG *list = Parent();
    // A list can have a parent that is not a run, or none; the cast then gives null and the result
    // is 0.
    const auto *run = list ? dynamic_cast<const clsBEITRAGSEINZUEGEItem *>(list->Parent()) : nullptr;
    return run ? run->ID() : 0;
}

qint32 clsBEITRAGSEINZUEGE_LOGItem::ID_BJOURNAL() const
{
    const qint32 stored = intValue(Col_ID_BJOURNAL);
    if (stored != 0)
        return stored;
    // The attached booking may have received its ID after it was handed to the line, so the ID is
    // asked for here at each call instead of being copied.
    return m_booking ? m_booking->ID() : 0;
}

// Both key columns go through their getters so that reading by column number gives the same
// fallback values as the named getters. The result is a reference, so the value has to be placed
// in the caller's computed, which outlives this call.
const QVariant &clsBEITRAGSEINZUEGE_LOGItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_ID_BEITRAGSEINZUG)
        return computed = ID_BEITRAGSEINZUG();
    if (column == Col_ID_BJOURNAL)
        return computed = ID_BJOURNAL();
    return ItemBase::getterValue(column, computed);
}

// The base stores the value first, then whatever was read through the old key is dropped. A new
// lazily read member needs its own reset here, or the line would go on showing the row of the
// former key.
void clsBEITRAGSEINZUEGE_LOGItem::let(int column, const QVariant &value)
{
    ItemBase::let(column, value);
    switch (column) {
    case Col_ID_BJOURNAL:
        m_booking.reset();
        // The list has to go along with the booking: OBJBuchung would otherwise take the old
        // booking from it again.
        m_bookingList.reset();
        break;
    case Col_Abteilung:
        m_abteilungText.clear();
        break;
    case Col_BS:
        m_bsText.clear();
        // BS leads to two held results, the name and the list of contribution keys, and both are
        // dropped.
        m_keys.reset();
        break;
    case Col_ID_RECHNUNG_MAHN:
        m_invoice.reset();
        break;
    case Col_ADRINR:
        m_person.reset();
        break;
    case Col_ADRINR_ZAHLUNGFUER:
        m_member.reset();
        break;
    case Col_FEHLER_ADRINR:
        m_fehlerPerson.reset();
        break;
    default:
        break;
    }
}

// An attached booking is returned as it is. Otherwise the stored column decides, and with a value
// below 1 the result is null without a query.
std::shared_ptr<clsBJOURNALItem> clsBEITRAGSEINZUEGE_LOGItem::OBJBuchung() const
{
    if (m_booking || intValue(Col_ID_BJOURNAL) < 1)
        return m_booking;
    // The list stays held even when it came back empty, so a booking that does not exist is
    // queried once and not at each call.
    if (!m_bookingList) {
        m_bookingList = std::make_shared<clsBJOURNAL>();
        m_bookingList->setParent(const_cast<clsBEITRAGSEINZUEGE_LOGItem *>(this));
        m_bookingList->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID=?"),
                                      QVariantList{intValue(Col_ID_BJOURNAL)});
    }
    if (m_bookingList->CountAll() > 0)
        m_booking = m_bookingList->Item(1);
    return m_booking;
}

namespace {

// The current address with the key, read once into `held`.
std::shared_ptr<clsADRESSENItem> logLineAddress(std::shared_ptr<clsADRESSEN> &held,
                                                const clsBEITRAGSEINZUEGE_LOGItem *line, qint32 adrInr)
{
    // Only the presence of held decides whether to read; adrInr is not compared with the earlier
    // key. That is why let resets the matching list when one of the three address columns changes.
    if (!held) {
        held = std::make_shared<clsADRESSEN>();
        held->setParent(const_cast<clsBEITRAGSEINZUEGE_LOGItem *>(line));
        held->OpenCollection(QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{adrInr},
                             true, false);
    }
    return held->CountAll() > 0 ? held->Item(1) : nullptr;
}

} // namespace

std::shared_ptr<clsADRESSENItem> clsBEITRAGSEINZUEGE_LOGItem::Person() const
{
    return logLineAddress(m_person, this, ADRINR());
}

std::shared_ptr<clsADRESSENItem> clsBEITRAGSEINZUEGE_LOGItem::ZahlungFuer() const
{
    return logLineAddress(m_member, this, ADRINR_ZAHLUNGFUER());
}

std::shared_ptr<clsADRESSENItem> clsBEITRAGSEINZUEGE_LOGItem::FehlerPerson() const
{
    return logLineAddress(m_fehlerPerson, this, FEHLER_ADRINR());
}

QString clsBEITRAGSEINZUEGE_LOGItem::AbteilungText() const
{
    return dues::catalogueName(context(), m_abteilungText, "A", Abteilung(), tableLayout().itemClass,
                               QStringLiteral("AbteilungText (Get)"));
}

QString clsBEITRAGSEINZUEGE_LOGItem::BSText() const
{
    return dues::catalogueName(context(), m_bsText, "B", BS(), tableLayout().itemClass, QStringLiteral("BSText (Get)"));
}

// Returns the list and not a single key; it is empty when no row has the number in BS.
std::shared_ptr<clsBEITRAGSSCHLUESSEL> clsBEITRAGSEINZUEGE_LOGItem::Beitragsschluessel() const
{
    if (!m_keys) {
        m_keys = std::make_shared<clsBEITRAGSSCHLUESSEL>();
        m_keys->setParent(const_cast<clsBEITRAGSEINZUEGE_LOGItem *>(this));
        m_keys->OpenCollection(QStringLiteral("SELECT * FROM BEITRAGSSCHLUESSEL WHERE NR_BS = ?"), QVariantList{BS()});
    }
    return m_keys;
}

std::shared_ptr<clsRECHNUNGENItem> clsBEITRAGSEINZUEGE_LOGItem::Rechnung() const
{
    // Tested before the held list, so a line without a dunned invoice costs no query.
    if (ID_RECHNUNG_MAHN() <= 0)
        return nullptr;
    if (!m_invoice) {
        m_invoice = std::make_shared<clsRECHNUNGEN>();
        m_invoice->setParent(const_cast<clsBEITRAGSEINZUEGE_LOGItem *>(this));
        m_invoice->OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN WHERE ID = ?"),
                                  QVariantList{ID_RECHNUNG_MAHN()});
    }
    return m_invoice->CountAll() > 0 ? m_invoice->Item(1) : nullptr;
}

namespace {

// Which of the invoice positions belong to a paid invoice, by one statement over all of them: the positions go in
// bound, as one JSON array.
QSet<qint32> logLinePaidPositions(pattern::DataContext &context, const QList<qint32> &positions, const QString &routine)
{
    QSet<qint32> paid;
    clsDbLayer *layer = context.DBLayer();
    // Without positions or a database layer the set is empty, which callers read as nothing paid.
    if (positions.isEmpty() || !layer)
        return paid;
    QStringList ids;
    for (const qint32 position : positions)
        ids << QString::number(position);
    // For the positions 12 and 15 the bound text is [12,15], and json_each turns it into two rows
    // to join. One parameter is enough for a list of whatever length. The inner joins leave out
    // IDs that have no position or whose position has no invoice; a repeated ID yields repeated
    // rows, which the set merges.
    layer->ReadRowsNative(QStringLiteral("SELECT RECHNUNGEN_POS.ID, RECHNUNGEN.KZBEZAHLT FROM json_each(?) AS W "
                                         "INNER JOIN RECHNUNGEN_POS ON RECHNUNGEN_POS.ID = W.value "
                                         "INNER JOIN RECHNUNGEN ON RECHNUNGEN.ID = RECHNUNGEN_POS.ID_RECHNUNG"),
                          {QString(QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']'))},
                          clsBEITRAGSEINZUEGE_LOGItem::tableLayout().itemClass, routine, [&paid](const DBRow &row) {
                              if (row.value(1).toBool())
                                  paid.insert(row.value(0).toInt());
                              return true;
                          });
    return paid;
}

} // namespace

// Runs the statement for this one position at each call. For a whole list, paidInvoicePositions
// gets the same answer with a single statement.
bool clsBEITRAGSEINZUEGE_LOGItem::KZRechnungBezahlt() const
{
    return logLinePaidPositions(context(), {ID_RECHNUNGENPOS()}, QStringLiteral("KZRechnungBezahlt (Get)"))
        .contains(ID_RECHNUNGENPOS());
}

namespace {

// The number of departments among the positions of the invoice with the ID; 0 without one.
qint16 logLineInvoiceDepartments(const clsBEITRAGSEINZUEGE_LOGItem *line, const QVariant &invoiceId)
{
    clsRECHNUNGEN_POS positions;
    positions.setParent(const_cast<clsBEITRAGSEINZUEGE_LOGItem *>(line));
    positions.OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN_POS WHERE ID_RECHNUNG = ?"),
                             QVariantList{invoiceId});
    return positions.AbteilungsCount();
}

} // namespace

// Goes from the line's position to its invoice, then counts the departments over all positions of
// that invoice, not just this one. The result is 0 when the position is not found.
qint16 clsBEITRAGSEINZUEGE_LOGItem::AbteilungsCount() const
{
    const DBRecordsetPtr invoice = context().DBLayer()->OpenRecordset(
        QStringLiteral("SELECT ID_RECHNUNG FROM RECHNUNGEN_POS WHERE ID = ?"), {ID_RECHNUNGENPOS()},
        tableLayout().itemClass, QStringLiteral("AbteilungsCount (Get)"));
    return invoice && invoice->RecordCount() > 0 ? logLineInvoiceDepartments(this, invoice->Value(0)) : 0;
}

// Here the line holds the invoice's ID itself, so the step through the position is not needed.
qint16 clsBEITRAGSEINZUEGE_LOGItem::AbteilungsCountMahnung() const
{
    return ID_RECHNUNG_MAHN() > 0 ? logLineInvoiceDepartments(this, ID_RECHNUNG_MAHN()) : 0;
}

void clsBEITRAGSEINZUEGE_LOGItem::afterWrite(bool inserting)
{
    // The journal learns which run carries a booking from its protocol line. Not stamped: the booking is the line's
    // own, written by the same run just before (a dunning fee), which no window holds yet.
    if (!inserting || ID_BJOURNAL() < 1)
        return;
    // Both values come from the getters, so a line whose key columns are still 0 passes on the IDs
    // of its run and its attached booking.
    context().DBLayer()->ExecuteSQL(QStringLiteral("UPDATE BJOURNAL SET ID_LASTSCHRIFT = ? WHERE ID = ?"),
                                    {ID_BEITRAGSEINZUG(), ID_BJOURNAL()}, tableLayout().itemClass,
                                    QStringLiteral("XX_Insert"));
}

// True as soon as one line's invoice covers more than one department. The search stops at that
// line, which matters because each line asked costs its own queries.
bool clsBEITRAGSEINZUEGE_LOG::KZRechnungGES() const
{
    return std::any_of(items().begin(), items().end(), [](const pattern::ItemPtr &item) {
        return static_cast<const clsBEITRAGSEINZUEGE_LOGItem &>(*item).AbteilungsCount() > 1;
    });
}

// A mixed list can make this and KZRechnungGES both true, for example with counts 1 and 3. Lines
// with count 0 speak for neither.
bool clsBEITRAGSEINZUEGE_LOG::KZRechnungABT() const
{
    return std::any_of(items().begin(), items().end(), [](const pattern::ItemPtr &item) {
        return static_cast<const clsBEITRAGSEINZUEGE_LOGItem &>(*item).AbteilungsCount() == 1;
    });
}

// The result holds position IDs, so a line is looked up in it by its ID_RECHNUNGENPOS.
QSet<qint32> clsBEITRAGSEINZUEGE_LOG::paidInvoicePositions() const
{
    QList<qint32> positions;
    for (const pattern::ItemPtr &item : items())
        positions << static_cast<const clsBEITRAGSEINZUEGE_LOGItem &>(*item).ID_RECHNUNGENPOS();
    return logLinePaidPositions(context(), positions, QStringLiteral("paidInvoicePositions"));
}

money::Amount clsBEITRAGSEINZUEGE_LOG::Summe() const
{
    money::Amount sum;
    for (const pattern::ItemPtr &item : items())
        sum += static_cast<const clsBEITRAGSEINZUEGE_LOGItem &>(*item).amount();
    return sum;
}
