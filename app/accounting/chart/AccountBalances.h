#pragma once
// The figures the chart screens show of an account, by the accounting's one balance rule (GetSaldo): its balance
// over the year's posted bookings with the opening values, and the budget proposed from it.

#include "platform/Amount.h"

#include <optional>
#include <QString>
#include <QtGlobal>

namespace fibu {
struct Totals;
}

namespace accounting::chart {

// The account's balance over the current year's posted bookings, opening values included; none without a current
// year or when it cannot be read.
std::optional<fibu::Totals> postedBalance(qint32 account);
// The balance as "1.234,56 S" / "1.234,56 H"; empty when it is 0 or cannot be read.
QString postedBalanceText(const std::optional<fibu::Totals> &balance);
// The budget proposed from a balance: credit positive, debit negative, in whole hundreds, halves away from zero.
money::Amount proposedBudget(const std::optional<fibu::Totals> &balance);

} // namespace accounting::chart
