#pragma once
// The fiscal year a debit-position run belongs to, as the run dialog shows it: the year that starts on the first
// day of the club's first business month in the collection year, or, for a business year that does not begin in
// January, in the year before while that start still lies ahead; and how many months of the current fiscal year have
// begun.

#include <QDate>
#include <QString>

namespace runs::debitpositions {

struct FiscalYear
{
    QDate begin;
    QDate end;
    // "01.07.2005 bis 30.06.2006": both days as short dates.
    QString label;
};

// startMonth 1..12; collectionYear the four digits of the run's year. With previousWhileAhead a start after today
// moves a business year that does not begin in January back by one.
FiscalYear fiscalYearOf(int startMonth, int collectionYear, const QDate &today, bool previousWhileAhead);

// Months of the fiscal year begun by the current month, 1..12; the first business month counts 12.
int fiscalYearMonths(int startMonth, int currentMonth);

} // namespace runs::debitpositions
