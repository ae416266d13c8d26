/*
 * Reads an account's posted balance through the accounting root and turns it into display text and
 * a budget proposal. A missing balance passes through both conversions, as empty text or a zero
 * amount.
 */
#include "accounting/chart/AccountBalances.h"

#include "accounting/chart/ChartAccess.h"
#include "fibu/masterdata/AmountRounding.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"

namespace accounting::chart {

std::optional<fibu::Totals> postedBalance(qint32 account)
{
    clsFIBUApplication *root = accountingRoot();
    if (!root || account <= 0)
        return std::nullopt;
    fibu::SaldoFilter filter;
    filter.Kontonummer = account;
    filter.Gebucht = 1;
    return root->GetSaldo(filter);
}

QString postedBalanceText(const std::optional<fibu::Totals> &balance)
{
    return balance && !balance->balance().isZero() ? balanceText(*balance) : QString();
}

money::Amount proposedBudget(const std::optional<fibu::Totals> &balance)
{
    // The -2 rounds to hundreds: a balance of 1.250,00 proposes 1.300,00.
    return balance ? fibu::BetragRunden(balance->balance(), -2) : money::Amount();
}

} // namespace accounting::chart
