#include "tavoro/dues/OpenAmounts.h"

#include "clsBJOURNALSums.h"
#include "core/NumberLists.h"
#include "core/ReadNumber.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <algorithm>
#include <map>
#include <optional>
#include <QHash>

namespace journal {

namespace {

// Up to this many accounts their sums are sought one by one; beyond it the club's size decides.
constexpr size_t fewAccounts = 1000;

} // namespace

bool OpenAmounts::reckon(clsDbLayer &layer, std::vector<qint32> addresses, const QString &objekt,
                         const QString &routine, const std::map<qint32, qint32> &knownPayers)
{
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    m_addresses = std::move(addresses);
    m_payerOf.clear();
    m_balances.clear();
    m_writtenByCaller.clear();
    if (m_addresses.empty())
        return true;

    // The rows reached: the addresses themselves and every address that names one of them as payer, each with the
    // account that pays for it (its own where it names none). Those that name one of them are found by the payers'
    // index (an address that pays for itself among them); the addresses left are read by their keys.
    const auto take = [this](const DBRow &row) {
        const qint32 address = qint32(row.integer(0));
        m_payerOf[address] = row.integer(1) > 0 ? qint32(row.integer(1)) : address;
        return true;
    };
    if (!layer.ReadRowsNative(QStringLiteral("SELECT ADR_INR, ZAHL_ADINR FROM ADRESSEN WHERE ZAHL_ADINR IN (SELECT "
                                             "value FROM json_each(?))"),
                              {tavoro::jsonNumberArray(m_addresses)}, objekt, routine, take))
        return false;
    std::vector<qint32> unread;
    for (const qint32 address : m_addresses) {
        if (m_payerOf.count(address))
            continue;
        const auto known = knownPayers.find(address);
        if (known != knownPayers.end())
            m_payerOf[address] = known->second;
        else
            unread.push_back(address);
    }
    if (!unread.empty() &&
        !layer.ReadRowsNative(
            QStringLiteral(
                "SELECT ADR_INR, ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR IN (SELECT value FROM json_each(?))"),
            {tavoro::jsonNumberArray(unread)}, objekt, routine, take))
        return false;
    if (m_payerOf.empty())
        return true;

    // The balances of those accounts. Where they are most of the club's addresses, their sums come from one pass
    // over the journal's index of accounts, those of the others left aside: SQLite sought each account of the list at
    // half again the cost.
    std::vector<qint32> accounts = m_addresses;
    for (const auto &[address, payer] : m_payerOf)
        accounts.push_back(payer);
    std::sort(accounts.begin(), accounts.end());
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
    bool most = false;
    if (accounts.size() > fewAccounts) {
        const std::optional<qint64> count =
            tavoro::readNumber(layer, QStringLiteral("SELECT COUNT(*) FROM ADRESSEN"), {}, objekt, routine);
        if (!count)
            return false;
        most = qint64(accounts.size()) * 2 > *count;
    }
    return openBalances(&layer, most ? QString() : QStringLiteral("SELECT value FROM json_each(?)"),
                        most ? QVariantList() : QVariantList{tavoro::jsonNumberArray(accounts)}, objekt, routine,
                        &m_balances);
}

std::optional<std::pair<double, double>> OpenAmounts::writtenBy(qint32 address)
{
    const auto payer = m_payerOf.find(address);
    if (payer == m_payerOf.end() || !std::binary_search(m_addresses.begin(), m_addresses.end(), address))
        return std::nullopt;
    m_writtenByCaller.push_back(address);
    // In cents divided as the statement of `write` divides them, so that a row written with them compares equal.
    return std::pair{double(m_balances.value(address).cents()) / 100.0,
                     double(m_balances.value(payer->second).cents()) / 100.0};
}

bool OpenAmounts::write(clsDbLayer &layer, pattern::DataContext *stamping, const QString &objekt,
                        const QString &routine) const
{
    std::vector<qint32> writtenByCaller = m_writtenByCaller;
    std::sort(writtenByCaller.begin(), writtenByCaller.end());
    // One JSON object from address to its two amounts in cents, its own null where it is not one of the addresses
    // (it keeps its OFFEN): each element is read once. An account without open bookings owes nothing.
    QByteArray values;
    values.reserve(qsizetype(m_payerOf.size()) * 24 + 2);
    values += '{';
    for (const auto &[address, payer] : m_payerOf) {
        if (std::binary_search(writtenByCaller.begin(), writtenByCaller.end(), address))
            continue;
        if (values.size() > 1)
            values += ',';
        values += '"';
        tavoro::appendJsonNumber(values, address);
        values += "\":[";
        if (std::binary_search(m_addresses.begin(), m_addresses.end(), address))
            tavoro::appendJsonNumber(values, m_balances.value(address).cents());
        else
            values += "null";
        values += ',';
        tavoro::appendJsonNumber(values, m_balances.value(payer).cents());
        values += ']';
    }
    values += '}';
    if (values.size() == 2)
        return true;

    // Each row in one statement, so that a row whose amounts change is counted as one save of it.
    const QString own = QStringLiteral("IFNULL((J.value ->> 0) / 100.0, ADRESSEN.OFFEN)");
    const QString payer = QStringLiteral("(J.value ->> 1) / 100.0");
    const pattern::StampedUpdate update{
        .set = QStringLiteral("OFFEN = %1, OFFEN_ZAHLER = %2").arg(own, payer),
        .from = QStringLiteral("json_each(?1) AS J"),
        .where = QStringLiteral("ADRESSEN.ADR_INR = CAST(J.key AS INTEGER) AND (ADRESSEN.OFFEN IS NOT %1 OR "
                                "ADRESSEN.OFFEN_ZAHLER IS NOT %2)")
                     .arg(own, payer)};
    const QVariantList bound{QString::fromLatin1(values)};
    if (stamping)
        return pattern::updateStamped(*stamping, clsADRESSENItem::tableLayout(), update, bound, objekt, routine,
                                      &layer);
    return layer.ExecuteNative(
        QStringLiteral("UPDATE ADRESSEN SET %1 FROM %2 WHERE %3").arg(update.set, update.from, update.where), bound,
        objekt, routine);
}

namespace {

bool write(clsDbLayer &layer, pattern::DataContext *stamping, std::vector<qint32> addresses, const QString &objekt,
           const QString &routine)
{
    OpenAmounts amounts;
    return amounts.reckon(layer, std::move(addresses), objekt, routine) &&
           amounts.write(layer, stamping, objekt, routine);
}

} // namespace

bool writeOpenAmounts(pattern::DataContext &context, std::vector<qint32> addresses, OpenAmountsStamp stamp,
                      const QString &objekt, const QString &routine)
{
    clsDbLayer *layer = context.DBLayer();
    return layer &&
           write(*layer, stamp == OpenAmountsStamp::AsSave ? &context : nullptr, std::move(addresses), objekt, routine);
}

bool writeOpenAmounts(clsDbLayer &layer, std::vector<qint32> addresses, const QString &objekt, const QString &routine)
{
    return write(layer, nullptr, std::move(addresses), objekt, routine);
}

} // namespace journal
