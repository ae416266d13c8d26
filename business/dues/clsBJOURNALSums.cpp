/*
 * Has the database add up the debits (SOLL) and credits (HABEN) of BJOURNAL rows and turns the
 * results into money amounts. A single pair of sums comes from sums(), whose ok tells a failed
 * statement from sums over nothing; the grouped readers fill the caller's hash or call back once
 * per account. Outside duesByKey, journalSumOf keeps SQL's NULL apart from 0, and each caller then
 * chooses balance() or balanceOrZero(). One list of kinds feeds both countsAsOpen and the SQL
 * condition, so a booking checked in memory and one selected by statement are judged alike.
 */
#include "clsBJOURNALSums.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <QStringList>

namespace journal {

namespace {

// The kinds of bookings an open balance counts, and the condition that selects them.
const QStringList journalOpenKindList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
// Written as comparisons: for a list after IN, SQLite builds a temporary table on every run of the statement, which
// cost the balance of one account more than its sum.
const QString journalOpenKinds = openKindsCondition();

std::optional<money::Amount> journalSumOf(const QVariant &value)
{
    // SUM gives NULL when no row holds an amount. That must stay empty here: as 0 it would look
    // like a side that was booked and came to nothing, and balance() could no longer tell the two
    // apart.
    return value.isNull() ? std::nullopt : std::optional<money::Amount>(money::Amount::fromDouble(value.toDouble()));
}

} // namespace

std::optional<money::Amount> Sums::balance() const
{
    // Debits of 50,00 with no credit amount at all give no balance here, while balanceOrZero()
    // gives 50,00.
    if (!debit || !credit)
        return std::nullopt;
    return *debit - *credit;
}

Sums sums(clsDbLayer *layer, const QString &fromWhere, const QVariantList &values, const QString &objekt,
          const QString &routine)
{
    Sums result;
    if (!layer)
        return result;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT SUM(SOLL) AS SOLLSUMME, SUM(HABEN) AS HABENSUMME ") + fromWhere,
                             values, objekt, routine);
    if (!rows)
        return result;
    result.ok = true;
    // A statement that ran but gave no row is no failure: ok stays true and both sums stay empty.
    if (rows->RecordCount() == 0)
        return result;
    // The rows hold whole cents, so the database's sum of their doubles is off by far less than half a cent (a
    // residue such as 0.9999999999999999 for ten times 0,10) and reads back as the exact amount.
    result.debit = journalSumOf(rows->Value(0));
    result.credit = journalSumOf(rows->Value(1));
    return result;
}

bool countsAsOpen(const QString &art)
{
    // Compares the whole text, so " 1" or "01" would not count.
    return journalOpenKindList.contains(art);
}

// For ART this gives (ART = '1' OR ART = '3' OR ART = '4'): the separator put between the kinds
// closes one quote and opens the next. The outer brackets keep the ORs together when a caller
// appends an AND, as openSums does. It also runs during static initialisation to fill
// journalOpenKinds, so journalOpenKindList has to stay defined above that constant.
QString openKindsCondition(const QString &art)
{
    return QStringLiteral("(%1 = '%2')").arg(art, journalOpenKindList.join(QStringLiteral("' OR %1 = '").arg(art)));
}

bool duesByKey(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
               const QString &routine, QHash<qint32, KeyBalances> *balances)
{
    if (!layer)
        return false;
    // IFNULL works on each row, so a key with debits only yields its debits instead of NULL.
    // Grouping by both columns gives one row per account and key; the first key of an account
    // creates its KeyBalances in the hash. Entries the caller already had for other accounts stay.
    return layer->ReadRowsNative(
        QStringLiteral("SELECT ADR_INR, BS_NR, SUM(IFNULL(SOLL, 0)) - SUM(IFNULL(HABEN, 0)) FROM BJOURNAL WHERE ART = "
                       "'1' AND ADR_INR IN (%1) GROUP BY ADR_INR, BS_NR")
            .arg(accounts),
        values, objekt, routine, [balances](const DBRow &row) {
            (*balances)[qint32(row.integer(0))].insert(qint32(row.integer(1)),
                                                       money::Amount::fromDouble(row.number(2)));
            return true;
        });
}

bool openSums(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
              const QString &routine, const std::function<void(qint32 account, const Sums &open)> &each)
{
    if (!layer)
        return false;
    // Without a sub-query the restriction falls away and the statement has no "?", so values must
    // then be empty too.
    const QString among = accounts.isEmpty() ? QString() : QStringLiteral(" AND ADR_INR IN (%1)").arg(accounts);
    return layer->ReadRows(
        QStringLiteral("SELECT ADR_INR, SUM(SOLL), SUM(HABEN) FROM BJOURNAL WHERE %1%2 GROUP BY ADR_INR")
            .arg(journalOpenKinds, among),
        values, objekt, routine, [&each](const DBRow &row) {
            each(qint32(row.integer(0)), {journalSumOf(row.value(1)), journalSumOf(row.value(2)), true});
            return true;
        });
}

bool openBalances(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
                  const QString &routine, QHash<qint32, money::Amount> *balances)
{
    // Gathers what openSums reports. Each account comes once, and its entry replaces one the hash
    // already held.
    return openSums(layer, accounts, values, objekt, routine,
                    [balances](qint32 account, const Sums &open) { balances->insert(account, open.balanceOrZero()); });
}

bool balancesByAccount(clsDbLayer *layer, const QString &fromWhere, const QVariantList &values, const QString &objekt,
                       const QString &routine, QHash<qint32, money::Amount> *balances)
{
    if (!layer)
        return false;
    // The grouping is appended to the caller's text, so fromWhere has to end with its WHERE part:
    // an ORDER BY or GROUP BY of its own would break the statement.
    return layer->ReadRows(QStringLiteral("SELECT ADR_INR, SUM(SOLL), SUM(HABEN) ") + fromWhere +
                               QStringLiteral(" GROUP BY ADR_INR"),
                           values, objekt, routine, [balances](const DBRow &row) {
                               const Sums sums{journalSumOf(row.value(1)), journalSumOf(row.value(2)), true};
                               balances->insert(qint32(row.integer(0)), sums.balanceOrZero());
                               return true;
                           });
}

bool markSettledDues(pattern::DataContext &context, const QVariant &bsNr, const QVariant &adrInr, const QString &objekt,
                     const QString &routine, bool *marked)
{
    *marked = false;
    clsDbLayer *layer = context.DBLayer();
    const QVariantList keys{bsNr, adrInr};
    // Without a layer sums() returns ok false, so the function ends before it needs one.
    const Sums dues =
        sums(layer, QStringLiteral("FROM BJOURNAL WHERE ART = '1' AND BS_NR = ? AND ADR_INR=?"), keys, objekt, routine);
    if (!dues.ok)
        return false;
    const std::optional<money::Amount> open = dues.balance();
    // Uses balance(), not balanceOrZero(): a key without any dues rows has empty sums and must not
    // pass as settled. Debits of 60,00 against credits of 40,00 leave 20,00, and the function
    // returns true with marked still false; only 60,00 against 60,00 goes on to the marking.
    if (!open || !open->isZero())
        return true;
    // Every row of the address with that key, whatever its kind.
    *marked = pattern::markRows(context, clsBJOURNALItem::tableLayout(),
                                {.column = clsBJOURNALItem::Col_bjoKZVerarbeitet,
                                 .value = true,
                                 .where = QStringLiteral("BS_NR = ? AND ADR_INR = ?"),
                                 .values = keys},
                                objekt, routine);
    return *marked;
}

// Part of one booking's save, not stamped: the record shows the date read-only, and the booking puts it on the
// address item that holds its journal itself.
bool writeLastPayment(clsDbLayer *layer, const QVariant &buchDat, const QVariant &adrInr, const QString &objekt,
                      const QString &routine)
{
    return layer->ExecuteSQL(QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = ? WHERE ADR_INR=?"), {buchDat, adrInr},
                             objekt, routine);
}

bool kindsOf(const QString &list, QVariantList *kinds, QString *placeholders)
{
    // Only kinds is cleared at the start. After a false return it may hold the codes read before
    // the bad one, and placeholders is untouched, so neither is to be used then.
    kinds->clear();
    QStringList marks;
    for (QString kind : list.split(QLatin1Char(','))) {
        kind = kind.trimmed();
        // "'1', '3'" becomes the values 1 and 3 with "?,?"; a code without quotes is taken as it
        // is.
        if (kind.size() >= 2 && kind.startsWith(QLatin1Char('\'')) && kind.endsWith(QLatin1Char('\'')))
            kind = kind.mid(1, kind.size() - 2);
        // An empty list splits into one empty part and is refused here, as are a doubled comma and
        // a quote left over on one side, such as "'1".
        if (kind.isEmpty() || kind.contains(QLatin1Char('\'')))
            return false;
        *kinds << kind;
        marks << QStringLiteral("?");
    }
    *placeholders = marks.join(QLatin1Char(','));
    return true;
}

} // namespace journal
