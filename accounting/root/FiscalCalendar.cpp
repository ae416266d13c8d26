#include "fibu/root/FiscalCalendar.h"

#include <QStringList>

namespace fibu {

QDate dayOfLeapYear(const QString &dayMonth)
{
    const QStringList parts = dayMonth.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 2)
        return QDate();
    bool dayOk = false;
    bool monthOk = false;
    const int day = parts.at(0).toInt(&dayOk);
    const int month = parts.at(1).toInt(&monthOk);
    if (!dayOk || !monthOk || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return QDate();
    return QDate(2000, month, day);
}

bool spansTwelveMonths(const QString &von, const QString &bis)
{
    const QDate first = dayOfLeapYear(von);
    const QDate last = dayOfLeapYear(bis);
    if (!first.isValid() || !last.isValid())
        return false;
    // Within one leap year the day after the last is the first, across the turn of the year included.
    const QDate next = last.addDays(1);
    if (next.month() == first.month() && next.day() == first.day())
        return true;
    return last == QDate(2000, 2, 28) && first == QDate(2000, 3, 1);
}

QDate fiscalYearStart(const QString &von, int jahr)
{
    const QDate first = dayOfLeapYear(von);
    if (!first.isValid())
        return QDate();
    const QDate start(jahr, first.month(), first.day());
    return start.isValid() ? start : QDate(jahr, 3, 1);
}

QDate fiscalYearEnd(const QString &von, int jahr)
{
    const QDate next = fiscalYearStart(von, jahr + 1);
    return next.isValid() ? next.addDays(-1) : QDate();
}

QString fiscalYearName(const QString &von, int jahr)
{
    const QDate first = dayOfLeapYear(von);
    if (!first.isValid() || (first.month() == 1 && first.day() == 1))
        return QString::number(jahr);
    return QString::number(jahr) + QLatin1Char('/') + QString::number(jahr + 1);
}

std::pair<QDate, QDate> monthOf(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

std::pair<QDate, QDate> quarterOf(const QDate &date)
{
    const QDate first(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
    return {first, first.addMonths(3).addDays(-1)};
}

} // namespace fibu
