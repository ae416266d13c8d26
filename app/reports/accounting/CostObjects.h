#pragma once
// What the cost reports share: the cost centres or cost units of a range with their monthly planned amounts, their
// actual amounts through the balance query, with the sign a reader expects, and the period a report covers.

#include "AccountingReports.h"

#include "fibu/posting/AccountBalance.h"

#include <optional>
#include <vector>

namespace accreports {

struct CostGroupRow
{
    qint32 nr = 0;
    QString name;
    qint32 art = 0;                    // 0 not defined, 1 revenue, 2 costs
    std::vector<money::Amount> months; // January to December
};

// The cost objects of a kind (TYP 1 cost centres, 2 cost units) with numbers from..to, of one ART when given, in
// the given order; every value bound.
std::vector<CostGroupRow> costGroupRows(clsFIBUBUCHUNGSJAHRItem &year, qint32 typ, qint32 from, qint32 to,
                                        std::optional<qint32> art, const QString &order, const QString &procedure);
// The posted totals of a cost object (nr, or -1 for any with onlyWithCostObject) on an account (-1: all accounts),
// in a period (none: the whole year's database) and batches (empty: all).
fibu::Totals costTotals(const AccountingClub &club, qint32 typ, qint32 nr, qint32 account, const FiscalBounds *period,
                        const QString &batches = QString(), bool onlyWithCostObject = false);
// Revenue credit minus debit, costs (ART 2) debit minus credit: printed with its sign.
money::Amount signedActual(const fibu::Totals &totals, qint32 art);
// The chosen period with the fiscal year's bounds for dates left open; none (with an error entry) when the end lies
// before the start.
std::optional<FiscalBounds> costPeriod(AccountingReport &report, const AccountingClub &club, const QDate &von,
                                       const QDate &bis);
// Whether the current fiscal year deviates from the calendar year (the client's flag or the year's).
bool deviatingClient(const AccountingClub &club);

} // namespace accreports
