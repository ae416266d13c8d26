#include "accounting/masterdata/CostBudget.h"

#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/FiscalCalendar.h"

namespace accounting::masterdata {

std::array<std::pair<QDate, QDate>, 12> budgetMonths(const clsFIBUBUCHUNGSJAHRItem &year)
{
    QDate start = year.VON().date();
    if (!start.isValid())
        start = QDate(year.JAHR(), 1, 1);
    start = QDate(start.year(), start.month(), 1);
    std::array<std::pair<QDate, QDate>, 12> months;
    for (int i = 0; i < 12; ++i) {
        const QDate month = start.addMonths(i);
        months[month.month() - 1] = fibu::monthOf(month);
    }
    return months;
}

money::Amount costActual(clsFIBUApplication &root, const clsFIBUKOSTENGRUPPENItem &group, const QDate &from,
                         const QDate &to)
{
    fibu::SaldoFilter filter;
    filter.Kontonummer = -1;
    filter.VON = from;
    filter.BIS = to;
    filter.Gebucht = 1;
    if (group.TYP() == 1)
        filter.NRKostenstelle = group.NR();
    else
        filter.NRKostentraeger = group.NR();
    const std::optional<fibu::Totals> totals = root.GetSaldo(filter);
    if (!totals)
        return money::Amount();
    const money::Amount actual = totals->balance();
    return group.ART() == 2 ? actual.abs() : actual;
}

} // namespace accounting::masterdata
