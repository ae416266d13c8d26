#include "runs/debitpositions/FiscalYear.h"

namespace runs::debitpositions {

FiscalYear fiscalYearOf(int startMonth, int collectionYear, const QDate &today, bool previousWhileAhead)
{
    const int month = startMonth >= 1 && startMonth <= 12 ? startMonth : 1;
    int year = collectionYear;
    // A business year from January lies wholly in its collection year: the year before would be another one.
    if (previousWhileAhead && month > 1 && QDate(year, month, 1) > today)
        --year;
    FiscalYear result;
    result.begin = QDate(year, month, 1);
    result.end = result.begin.addMonths(12).addDays(-1);
    const QString day = QStringLiteral("dd.MM.yyyy");
    result.label = result.begin.toString(day) + QStringLiteral(" bis ") + result.end.toString(day);
    return result;
}

int fiscalYearMonths(int startMonth, int currentMonth)
{
    return currentMonth > startMonth ? currentMonth - startMonth : 12 - startMonth + currentMonth;
}

} // namespace runs::debitpositions
