#pragma once
// The dates of a client's fiscal year: its first and last day are kept as day and month ("01.07", "30.06"), and
// a fiscal year is numbered by the calendar year it begins in.

#include <QDate>
#include <QString>
#include <utility>

namespace fibu {

// A day and month ("01.07", "1.7") as a date of a leap year, so that 29.02 counts as a day of the calendar;
// invalid for anything else.
QDate dayOfLeapYear(const QString &dayMonth);
// Whether a fiscal year from `von` to `bis` spans twelve months: `bis` is the day before `von`, and a year that
// begins on 01.03 may end on 28.02 as well as on 29.02.
bool spansTwelveMonths(const QString &von, const QString &bis);
// The first day of the fiscal year that begins in the calendar year `jahr`; a beginning on 29.02 falls on 01.03
// in a year without that day.
QDate fiscalYearStart(const QString &von, int jahr);
// Its last day: the day before the next fiscal year begins.
QDate fiscalYearEnd(const QString &von, int jahr);
// Its name: the calendar year, or both calendar years joined by "/" when it does not begin on 01.01.
QString fiscalYearName(const QString &von, int jahr);
// The calendar month and the calendar quarter of a date, first and last day.
std::pair<QDate, QDate> monthOf(const QDate &date);
std::pair<QDate, QDate> quarterOf(const QDate &date);

} // namespace fibu
