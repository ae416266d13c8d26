#include "runs/debitpositions/FiscalYear.h"

namespace runs::debitpositions {

FiscalYear fiscalYearOf(int startMonth, int collectionYear, const QDate &today, bool previousWhileAhead)
{
    const int month = startMonth >= 1 && startMonth <= 12 ? startMonth : 1;
    int year = collectionYear;
    if (previousWhileAhead && QDate(year, month, 1) > today)
        --year;
    FiscalYear result;
    result.begin = QDate(year, month, 1);
    result.end = result.begin.addMonths(12).addDays(-1);
    result.label =
        QStringLiteral("01.%1.%2 bis %3").arg(month).arg(year).arg(result.end.toString(QStringLiteral("dd.MM.yyyy")));
    return result;
}

int fiscalYearMonths(int startMonth, int currentMonth)
{
    return currentMonth > startMonth ? currentMonth - startMonth : 12 - startMonth + currentMonth;
}

} // namespace runs::debitpositions
