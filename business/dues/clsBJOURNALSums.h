#pragma once
// The sums of journal rows that the journal compares or writes into other rows, as amounts, so that a settled
// account is exactly 0.

#include "platform/Amount.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class clsDbLayer;

namespace pattern {
class DataContext;
}

namespace journal {

// The debit and the credit sum of the rows that `fromWhere` ("FROM BJOURNAL WHERE ...", values bound to its "?")
// selects; a sum over no amount is empty. A failing statement is reported by the database layer under objekt and
// routine, and ok is false.
struct Sums
{
    std::optional<money::Amount> debit;
    std::optional<money::Amount> credit;
    bool ok = false;

    // Debits less credits; empty when either sum is (as SQL's SUM(SOLL) - SUM(HABEN) is).
    std::optional<money::Amount> balance() const;
    // Debits less credits, an empty sum counting as 0.
    money::Amount balanceOrZero() const { return debit.value_or(money::Amount()) - credit.value_or(money::Amount()); }
};
Sums sums(clsDbLayer *layer, const QString &fromWhere, const QVariantList &values, const QString &objekt,
          const QString &routine);

// A dues payment (a credit of kind 1) booked on the account sets the address's last payment date; false when the
// statement failed (reported).
bool writeLastPayment(clsDbLayer *layer, const QVariant &buchDat, const QVariant &adrInr, const QString &objekt,
                      const QString &routine);

// After a dues payment on the key: when the key's dues bookings of the account (kind 1) come to 0, every row of the
// account with that key is marked as processed. True when they do not, or were marked; false when a statement
// failed (reported).
// The marks carry the change stamp and a new count of updates, as a save of each row would.
bool markSettledDues(pattern::DataContext &context, const QVariant &bsNr, const QVariant &adrInr, const QString &objekt,
                     const QString &routine, bool *marked);

// The dues balance of each key of one account (kind 1, debits less credits, an empty amount counting as 0), by
// BS_NR, as booking credits on the account needs them. An account has one key or a few: a short list, where a hash
// table per account cost about 800 bytes each in a run over 50,000 accounts.
class KeyBalances
{
public:
    // The key's balance, 0 where it had none yet.
    money::Amount &operator[](qint32 key)
    {
        for (auto &[held, amount] : m_keys) {
            if (held == key)
                return amount;
        }
        return m_keys.emplace_back(key, money::Amount()).second;
    }
    void insert(qint32 key, const money::Amount &amount) { (*this)[key] = amount; }

private:
    std::vector<std::pair<qint32, money::Amount>> m_keys;
};

// The KeyBalances of every account that `accounts` names (a native sub-query giving ADR_INR, its values bound to its
// "?"); an account without dues bookings is missing. False when the statement failed (reported).
bool duesByKey(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
               const QString &routine, QHash<qint32, KeyBalances> *balances);
// Whether a booking of kind `art` ("1", "3", ...) counts into an open balance.
bool countsAsOpen(const QString &art);
// The condition on the kind column `art` that selects the bookings an open balance counts.
QString openKindsCondition(const QString &art = QStringLiteral("ART"));

// The open sums (of the kinds an open balance counts) of every account that `accounts` names, a sub-query giving
// ADR_INR with its values bound to its "?", or of every account when it is empty: `each` hears every account that has
// such bookings. False when the statement failed (reported).
bool openSums(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
              const QString &routine, const std::function<void(qint32 account, const Sums &open)> &each);
// The open balances of every account that `accounts` names: a sub-query giving ADR_INR, its values bound to its "?",
// or of every account when it is empty; debits less credits, an empty side counting as 0 (an account only ever
// debited owes its debits). An account without such bookings is missing and owes 0. False when the statement failed
// (reported).
bool openBalances(clsDbLayer *layer, const QString &accounts, const QVariantList &values, const QString &objekt,
                  const QString &routine, QHash<qint32, money::Amount> *balances);

// The balance of each account among the rows that `fromWhere` selects, debits less credits with an empty sum
// counting as 0 (as Sums::balanceOrZero), keyed by ADR_INR. False when the statement failed (reported).
bool balancesByAccount(clsDbLayer *layer, const QString &fromWhere, const QVariantList &values, const QString &objekt,
                       const QString &routine, QHash<qint32, money::Amount> *balances);

// The kinds of a list of quoted codes ("'1','3','4'") as values to bind, and the "?,?,?" that stands for them;
// false for an empty or malformed list.
bool kindsOf(const QString &list, QVariantList *kinds, QString *placeholders);

} // namespace journal
