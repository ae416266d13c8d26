#include "clsBJOURNALSums.h"

#include "core/NumberLists.h"
#include "core/ReadNumber.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <map>
#include <QSet>
#include <QStringList>

namespace journal {

namespace {

// The kinds of bookings an open balance counts, and the condition that selects them.
const QStringList journalOpenKindList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
// Written as comparisons: for a list after IN, SQLite builds a temporary table on every run of the statement, which
// cost the balance of one account more than its sum.
const QString journalOpenKinds =
    QStringLiteral("(ART = '%1')").arg(journalOpenKindList.join(QStringLiteral("' OR ART = '")));

std::optional<money::Amount> journalSumOf(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<money::Amount>(money::Amount::fromDouble(value.toDouble()));
}

} // namespace

std::optional<money::Amount> Sums::balance() const
{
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
    return journalOpenKindList.contains(art);
}

bool accountSums(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
                 const QString &routine, QHash<qint32, AccountSums> *sums)
{
    if (!layer)
        return false;
    // One pass over the accounts' rows gives both; the open sums add up over the keys.
    return layer->ReadRowsNative(
        QStringLiteral("SELECT ADR_INR, BS_NR, SUM(CASE WHEN %1 THEN SOLL END), SUM(CASE WHEN %1 THEN HABEN END), "
                       "SUM(CASE WHEN ART = '1' THEN IFNULL(SOLL, 0) END) - SUM(CASE WHEN ART = '1' THEN "
                       "IFNULL(HABEN, 0) END) FROM BJOURNAL WHERE (%1 OR ART = '1') AND ADR_INR IN (%2) "
                       "GROUP BY ADR_INR, BS_NR")
            .arg(journalOpenKinds, accounts),
        values, objekt, routine, [sums](const DBRow &row) {
            AccountSums &account = (*sums)[qint32(row.integer(0))];
            account.open.ok = true;
            const auto add = [](std::optional<money::Amount> &sum, const std::optional<money::Amount> &part) {
                if (part)
                    sum = sum.value_or(money::Amount()) + *part;
            };
            add(account.open.debit, journalSumOf(row.value(2)));
            add(account.open.credit, journalSumOf(row.value(3)));
            account.duesByKey.insert(qint32(row.integer(1)), money::Amount::fromDouble(row.number(4)));
            return true;
        });
}

bool openSums(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
              const QString &routine, const std::function<void(qint32 account, const Sums &open)> &each)
{
    if (!layer)
        return false;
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
    return openSums(layer, accounts, values, objekt, routine, [balances](qint32 account, const Sums &open) {
        balances->insert(account, open.balance().value_or(money::Amount()));
    });
}

bool balancesByAccount(clsDbLayer *layer, const QString &fromWhere, const QVariantList &values, const QString &objekt,
                       const QString &routine, QHash<qint32, money::Amount> *balances)
{
    if (!layer)
        return false;
    return layer->ReadRows(QStringLiteral("SELECT ADR_INR, SUM(SOLL), SUM(HABEN) ") + fromWhere +
                               QStringLiteral(" GROUP BY ADR_INR"),
                           values, objekt, routine, [balances](const DBRow &row) {
                               const Sums sums{journalSumOf(row.value(1)), journalSumOf(row.value(2)), true};
                               balances->insert(qint32(row.integer(0)), sums.balanceOrZero());
                               return true;
                           });
}

std::optional<money::Amount> openBalance(clsDbLayer *layer, const QVariant &adrInr, const QString &objekt,
                                         const QString &routine)
{
    const Sums open =
        sums(layer, QStringLiteral("FROM BJOURNAL WHERE ") + journalOpenKinds + QStringLiteral(" AND ADR_INR=?"),
             {adrInr}, objekt, routine);
    if (!open.ok)
        return std::nullopt;
    return open.balance().value_or(money::Amount());
}

// Part of one booking's save, not stamped: the balance is derived, the record shows it read-only and the address's
// own save writes it anew from the journal, so a record held elsewhere loses nothing; a stamp would refuse the
// record that holds this very journal.
bool writeOpenBalance(clsDbLayer *layer, const QString &column, qint32 adrInr, const QString &objekt,
                      const QString &routine)
{
    const std::optional<money::Amount> balance = openBalance(layer, adrInr, objekt, routine);
    return balance && layer->ExecuteSQL(QStringLiteral("UPDATE ADRESSEN SET %1 = ? WHERE ADR_INR=?").arg(column),
                                        {balance->toDouble(), adrInr}, objekt, routine);
}

bool writeOpenBalances(pattern::DataContext &context, const std::vector<qint32> &accounts, const QString &objekt,
                       const QString &routine)
{
    clsDbLayer *layer = context.DBLayer();
    if (!layer)
        return false;
    if (accounts.empty())
        return true;
    const QString accountList = tavoro::jsonNumberArray(accounts);
    // Where the accounts are most of the club's addresses, their sums come from one pass over the journal's index of
    // accounts, those of the others left aside: SQLite sought each account of the list at half again the cost.
    const std::optional<qint64> addresses =
        tavoro::readNumber(*layer, QStringLiteral("SELECT COUNT(*) FROM ADRESSEN"), {}, objekt, routine);
    if (!addresses)
        return false;
    const bool most = qint64(accounts.size()) * 2 > *addresses;
    QHash<qint32, money::Amount> balances;
    if (!openBalances(layer, most ? QString() : QStringLiteral("SELECT value FROM json_each(?)"),
                      most ? QVariantList() : QVariantList{accountList}, objekt, routine, &balances))
        return false;
    // Each address's new values in cents, by its key: its own balance where it is one of the accounts, its payer's
    // where its payer is (itself, where it names no other), as the address's save writes them. An account without
    // open bookings owes nothing.
    struct Owed
    {
        std::optional<qint64> own;
        std::optional<qint64> payer;
    };
    std::map<qint32, Owed> owed;
    for (const qint32 account : accounts)
        owed[account].own = balances.value(account).cents();
    const QSet<qint32> booked(accounts.begin(), accounts.end());
    if (!layer->ReadRowsNative(
            QStringLiteral("SELECT ADR_INR, ZAHL_ADINR FROM ADRESSEN WHERE ZAHL_ADINR IN (SELECT value FROM "
                           "json_each(?1)) OR (ADR_INR IN (SELECT value FROM json_each(?1)) AND IFNULL(ZAHL_ADINR, "
                           "0) <= 0)"),
            {accountList}, objekt, routine, [&](const DBRow &row) {
                const qint32 address = qint32(row.integer(0));
                const qint32 payer = row.integer(1) > 0 ? qint32(row.integer(1)) : address;
                if (booked.contains(payer))
                    owed[address].payer = balances.value(payer).cents();
                return true;
            }))
        return false;
    // One JSON object from address to its two amounts, null where one stays: each element is read once.
    QByteArray values;
    values.reserve(qsizetype(owed.size()) * 24 + 2);
    values += '{';
    const auto append = [&values](const std::optional<qint64> &cents) {
        if (cents)
            tavoro::appendJsonNumber(values, *cents);
        else
            values += "null";
    };
    for (const auto &[address, amounts] : owed) {
        if (values.size() > 1)
            values += ',';
        values += '"';
        tavoro::appendJsonNumber(values, address);
        values += "\":[";
        append(amounts.own);
        values += ',';
        append(amounts.payer);
        values += ']';
    }
    values += '}';
    // Each row in one statement, so that a row whose balances change is counted as one save of it.
    const QString own = QStringLiteral("IFNULL((J.value ->> 0) / 100.0, ADRESSEN.OFFEN)");
    const QString payer = QStringLiteral("IFNULL((J.value ->> 1) / 100.0, ADRESSEN.OFFEN_ZAHLER)");
    return pattern::updateStamped(
        context, clsADRESSENItem::tableLayout(),
        {.set = QStringLiteral("OFFEN = %1, OFFEN_ZAHLER = %2").arg(own, payer),
         .from = QStringLiteral("json_each(?1) AS J"),
         .where = QStringLiteral("ADRESSEN.ADR_INR = CAST(J.key AS INTEGER) AND (ADRESSEN.OFFEN IS NOT %1 OR "
                                 "ADRESSEN.OFFEN_ZAHLER IS NOT %2)")
                      .arg(own, payer)},
        {QString::fromLatin1(values)}, objekt, routine);
}

bool markSettledDues(pattern::DataContext &context, const QVariant &bsNr, const QVariant &adrInr, const QString &objekt,
                     const QString &routine, bool *marked)
{
    *marked = false;
    clsDbLayer *layer = context.DBLayer();
    const QVariantList keys{bsNr, adrInr};
    const Sums dues =
        sums(layer, QStringLiteral("FROM BJOURNAL WHERE ART = '1' AND BS_NR = ? AND ADR_INR=?"), keys, objekt, routine);
    if (!dues.ok)
        return false;
    const std::optional<money::Amount> open = dues.balance();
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
    kinds->clear();
    QStringList marks;
    for (QString kind : list.split(QLatin1Char(','))) {
        kind = kind.trimmed();
        if (kind.size() >= 2 && kind.startsWith(QLatin1Char('\'')) && kind.endsWith(QLatin1Char('\'')))
            kind = kind.mid(1, kind.size() - 2);
        if (kind.isEmpty() || kind.contains(QLatin1Char('\'')))
            return false;
        *kinds << kind;
        marks << QStringLiteral("?");
    }
    *placeholders = marks.join(QLatin1Char(','));
    return true;
}

} // namespace journal
