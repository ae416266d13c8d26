/*
 * Works in two halves around a delete. Before it, the accounts concerned are collected, with the
 * balance of the processed bookings that go, per account and key. After it, that balance is
 * compared with what stays, keys put out of balance are unmarked, and the open amounts are
 * written. The order is fixed, because the removed balance cannot be read once the rows are gone.
 */
#include "BookingRemoval.h"

#include "clsBJOURNALSums.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <QStringList>

namespace journal {

namespace {

// "[account,key]" of each pair, as the statements read them (json_each).
QString pairList(const std::vector<std::pair<qint32, qint32>> &pairs)
{
    // The pairs (12, 3) and (15, 7) become [[12,3],[15,7]]; json_each yields one row per pair,
    // from which the statements take the account with ->> 0 and the key with ->> 1.
    QStringList items;
    for (const auto &[account, key] : pairs)
        items << QStringLiteral("[%1,%2]").arg(account).arg(key);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

bool RemovedBookings::read(clsDbLayer &layer, const QString &where, const QVariantList &values, const QString &objekt,
                           const QString &routine)
{
    // Per account and key, in one pass over the bookings that go.
    return layer.ReadRowsNative(
        QStringLiteral("SELECT ADR_INR, IFNULL(BS_NR, 0), TOTAL(CASE WHEN IFNULL(BJOKZVERARBEITET, 0) <> 0 AND %1 THEN "
                       "IFNULL(SOLL, 0) - IFNULL(HABEN, 0) END) FROM BJOURNAL WHERE %2 GROUP BY ADR_INR, "
                       "IFNULL(BS_NR, 0)")
            .arg(openKindsCondition(), where),
        values, objekt, routine, [this](const DBRow &row) {
            // Noted for groups without a processed booking too, since the open amounts of the
            // account are written in any case. An account with several keys is noted once for
            // each.
            m_accounts.push_back(qint32(row.integer(0)));
            const money::Amount processed = money::Amount::fromDouble(row.number(2));
            // A missing BS_NR was read as 0 and belongs to no key, so only positive keys are kept.
            if (!processed.isZero() && row.integer(1) > 0)
                m_processed[{qint32(row.integer(0)), qint32(row.integer(1))}] += processed;
            return true;
        });
}

void RemovedBookings::add(qint32 account, qint32 key, const QString &art, bool processed, const money::Amount &balance)
{
    // Applies the same tests as the statement in read. A removed payment of 40 comes in as -40,
    // and further bookings of the same key add to it.
    m_accounts.push_back(account);
    if (processed && key > 0 && countsAsOpen(art) && !balance.isZero())
        m_processed[{account, key}] += balance;
}

bool RemovedBookings::mend(pattern::DataContext &context, OpenAmountsStamp stamp, const QString &objekt,
                           const QString &routine)
{
    clsDbLayer *layer = context.DBLayer();
    if (!layer)
        return false;
    std::vector<std::pair<qint32, qint32>> removed;
    // Bookings added singly can cancel out, such as a debit of 30 and a credit of 30; the balance
    // of those that stay is then unaffected and the key needs no look.
    for (const auto &[pair, processed] : m_processed) {
        if (!processed.isZero())
            removed.push_back(pair);
    }
    if (!removed.empty()) {
        // A key was settled when its processed bookings came to 0 with the removed ones among them; it is no longer
        // when those that stay do not.
        std::map<std::pair<qint32, qint32>, money::Amount> staying;
        if (!layer->ReadRowsNative(
                QStringLiteral("SELECT J.ADR_INR, J.BS_NR, TOTAL(IFNULL(J.SOLL, 0) - IFNULL(J.HABEN, 0)) FROM "
                               "json_each(?1) AS P CROSS JOIN BJOURNAL AS J ON J.ADR_INR = P.value ->> 0 AND J.BS_NR = "
                               "P.value ->> 1 WHERE IFNULL(J.BJOKZVERARBEITET, 0) <> 0 AND (%1) GROUP BY J.ADR_INR, "
                               "J.BS_NR")
                    .arg(openKindsCondition(QStringLiteral("J.ART"))),
                {pairList(removed)}, objekt, routine, [&staying](const DBRow &row) {
                    staying[{qint32(row.integer(0)), qint32(row.integer(1))}] =
                        money::Amount::fromDouble(row.number(2));
                    return true;
                }))
            return false;
        std::vector<std::pair<qint32, qint32>> reopened;
        for (const auto &pair : removed) {
            // A key with no processed booking left has no row in the answer and gets an amount of
            // zero here; there is nothing left to unmark.
            const money::Amount left = staying[pair];
            // Debit 50 and payment 50 were settled and the payment went: 50 stays, -50 was
            // removed, the sum is 0, so the key is reopened. With 50 staying and -20 removed the
            // sum is 30: the key did not balance before either and is left alone.
            if (!left.isZero() && (left + m_processed[pair]).isZero())
                reopened.push_back(pair);
        }
        if (!reopened.empty() &&
            !pattern::markRows(context, clsBJOURNALItem::tableLayout(),
                               {.column = clsBJOURNALItem::Col_bjoKZVerarbeitet,
                                .value = false,
                                .from = QStringLiteral("json_each(?) AS P"),
                                .where = QStringLiteral("BJOURNAL.ADR_INR = P.value ->> 0 AND BJOURNAL.BS_NR = "
                                                        "P.value ->> 1 AND IFNULL(BJOURNAL.BJOKZVERARBEITET, 0) <> 0 "
                                                        "AND (%1)")
                                             .arg(openKindsCondition(QStringLiteral("BJOURNAL.ART"))),
                                .values = {pairList(reopened)}},
                               objekt, routine))
            return false;
    }
    // Also reached when no key had to be reopened, as the removal changed the accounts' bookings
    // all the same.
    return writeOpenAmounts(context, m_accounts, stamp, objekt, routine);
}

bool removeBookings(pattern::DataContext &context, const QString &where, const QVariantList &values,
                    const QString &objekt, const QString &routine)
{
    // The chain stops at the first failure, so nothing is deleted unless the read succeeded. No
    // unit of work is opened here: a caller that needs the delete and the mending to stand or fall
    // together must hold one.
    clsDbLayer *layer = context.DBLayer();
    RemovedBookings removed;
    return layer && removed.read(*layer, where, values, objekt, routine) &&
           layer->ExecuteNative(QStringLiteral("DELETE FROM BJOURNAL WHERE ") + where, values, objekt, routine) &&
           removed.mend(context, OpenAmountsStamp::AsSave, objekt, routine);
}

} // namespace journal
