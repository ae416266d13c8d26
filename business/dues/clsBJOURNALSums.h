#pragma once
// The sums of journal rows that the journal compares or writes into other rows, in whole cents, so that a settled
// account is exactly 0.

#include <optional>
#include <QString>
#include <QVariant>

namespace journal {

// The debit and the credit sum of the rows that `fromWhere` ("FROM BJOURNAL WHERE ...", values bound to its "?")
// selects; a sum over no amount is empty. A failing statement is reported by the database layer under objekt and
// routine, and ok is false.
struct Sums
{
    std::optional<qint64> debitCents;
    std::optional<qint64> creditCents;
    bool ok = false;

    // Debits less credits; empty when either sum is (as SQL's SUM(SOLL) - SUM(HABEN) is).
    std::optional<qint64> balanceCents() const;
    // Debits less credits, an empty sum counting as 0.
    qint64 balanceOrZeroCents() const { return debitCents.value_or(0) - creditCents.value_or(0); }
};
Sums sums(const QString &fromWhere, const QVariantList &values, const QString &objekt, const QString &routine);

// The kinds of a list of quoted codes ("'1','3','4'") as values to bind, and the "?,?,?" that stands for them;
// false for an empty or malformed list.
bool kindsOf(const QString &list, QVariantList *kinds, QString *placeholders);

} // namespace journal
