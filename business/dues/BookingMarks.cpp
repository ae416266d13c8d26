/*
 * Sets marks on rows of BJOURNAL in two ways. One walks the unprocessed bookings of kind '1' of
 * one account, sums debit and credit per BS_NR and marks a key when both sums agree. The other
 * takes a list of IDs and writes one column value to them in a single statement. Both work inside
 * a unit of work and roll it back when a mark cannot be written.
 */
#include "tavoro/dues/BookingMarks.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/Amount.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace members {

namespace {

const QString objektName = QStringLiteral("basAllgemein");
const QString routineName = QStringLiteral("VerarbeiteteBuchungenKennzeichnen");

// Marks the group when it balances. Each row counts as the cent it shows: summed as floating point, 1,00 of debit
// against ten credits of 0,10 would miss 0 by a rounding residue and never be marked.
bool closeGroup(pattern::DataContext &context, qint32 ADR_INR, qint32 bsNr, money::Amount soll, money::Amount haben)
{
    // Nothing to mark counts as success: a key of 0 or less is no key to settle, and an unbalanced
    // one stays open. False is left for a failed write, on which the caller rolls back.
    if (bsNr <= 0 || haben != soll)
        return true;
    return pattern::markRows(context, clsBJOURNALItem::tableLayout(),
                             {.column = clsBJOURNALItem::Col_bjoKZVerarbeitet,
                              .value = true,
                              .where = QStringLiteral("ART = '1' AND BS_NR = ? AND ADR_INR = ?"),
                              .values = {bsNr, ADR_INR}},
                             objektName, routineName);
}

} // namespace

void VerarbeiteteBuchungenKennzeichnen(clsApplication *application, qint32 ADR_INR)
{
    clsDbLayer *db = application ? application->MITGL_DBLayer() : nullptr;
    if (!db)
        return;
    // The loop below depends on the order by BS_NR: a change of key means that the group before it
    // is complete.
    const DBRecordsetPtr rows = db->OpenRecordset(
        QStringLiteral("SELECT BS_NR, SOLL, HABEN FROM BJOURNAL WHERE ART='1' AND bjoKZVerarbeitet=FALSE AND "
                       "ADR_INR = ? ORDER BY BS_NR ASC"),
        QVariantList{ADR_INR}, objektName, routineName, dbOpenDynaset);
    if (!rows)
        return;
    pattern::UnitOfWork work(application->context(), objektName, routineName);
    if (!work.begun())
        return;

    // A row without a key also reads as 0, so this flag, not the number, tells whether a group has
    // begun.
    bool inGroup = false;
    qint32 bsNr = 0;
    money::Amount soll;
    money::Amount haben;
    for (; !rows->Eof(); rows->MoveNext()) {
        const QVariant rowSoll = rows->FieldValue(QStringLiteral("SOLL"));
        const QVariant rowHaben = rows->FieldValue(QStringLiteral("HABEN"));
        // A row without a debit or credit value ends the walk: the groups closed so far are
        // committed, while the current one and those after it stay unmarked.
        if (rowSoll.isNull() || rowHaben.isNull()) {
            work.commit();
            return;
        }
        const qint32 rowBsNr = rows->FieldValue(QStringLiteral("BS_NR")).toInt();
        // With the rows (key 5, debit 30), (key 5, credit 30), (key 6, debit 20), the third row
        // closes key 5 at 30 against 30 and marks it; the sums then restart for key 6.
        if (inGroup && rowBsNr != bsNr) {
            if (!closeGroup(application->context(), ADR_INR, bsNr, soll, haben)) {
                work.rollback();
                return;
            }
            soll = {};
            haben = {};
        }
        inGroup = true;
        bsNr = rowBsNr;
        soll += money::Amount::fromDouble(rowSoll.toDouble());
        haben += money::Amount::fromDouble(rowHaben.toDouble());
    }
    // No further row follows the last group to close it, so that happens here.
    if (!inGroup || closeGroup(application->context(), ADR_INR, bsNr, soll, haben))
        work.commit();
}

namespace {

// One statement for all the IDs, as one unit of work.
bool markEach(pattern::DataContext &context, int column, const QVariant &value, const QString &condition,
              const QList<qint32> &ids, const QString &routine)
{
    pattern::UnitOfWork work(context, objektName, routine);
    if (!work.begun())
        return false;
    // The IDs travel as one bound JSON text such as [4,9], so the statement needs a single
    // placeholder however long the list is. An empty list matches no row.
    QJsonArray list;
    for (const qint32 id : ids)
        list.append(id);
    // A condition must not bring a "?" of its own, as the ID list is the only value bound.
    QString where = QStringLiteral("ID IN (SELECT value FROM json_each(?))");
    if (!condition.isEmpty())
        where += QStringLiteral(" AND ") + condition;
    if (!pattern::markRows(context, clsBJOURNALItem::tableLayout(),
                           {.column = column,
                            .value = value,
                            .where = where,
                            .values = {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))}},
                           objektName, routine)) {
        work.rollback();
        return false;
    }
    return work.commit();
}

} // namespace

// Marks by ID alone, without testing whether the keys of these bookings balance.
bool markBookingsProcessed(pattern::DataContext &context, const QList<qint32> &ids)
{
    return markEach(context, clsBJOURNALItem::Col_bjoKZVerarbeitet, true, QString(), ids,
                    QStringLiteral("markBookingsProcessed"));
}

// A booking whose ID_RECHNUNGENPOS already holds another value keeps it, even when its ID is in
// the list.
bool keepForManualInvoice(pattern::DataContext &context, const QList<qint32> &ids)
{
    return markEach(context, clsBJOURNALItem::Col_ID_RECHNUNGENPOS, -99,
                    QStringLiteral("(ID_RECHNUNGENPOS IS NULL OR ID_RECHNUNGENPOS = 0)"), ids,
                    QStringLiteral("keepForManualInvoice"));
}

} // namespace members
