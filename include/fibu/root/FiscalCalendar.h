#pragma once
// The dates of a client's fiscal year: its first and last day are kept as day and month ("01.07", "30.06"), and
// a fiscal year is numbered by the calendar year it begins in.

#include <QDate>
#include <QString>
#include <QStringList>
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

// The periods the accounting's reports are printed for. A fiscal year numbered `jahr` begins on the day `von` of
// that calendar year ("01.07"); `abweichend` is the client's flag of years that differ from the calendar year.
// Months are written "März 2006", quarters "3. Quartal 2006", always with the calendar year they lie in.
struct PeriodChoice
{
    QStringList entries;
    QString preselected; // the period today lies in, as the list writes it
};
// The twelve months of the fiscal year, from its first month on.
PeriodChoice monthPeriods(int jahr, const QString &von, bool abweichend, const QDate &today);
// Its calendar quarters: four when it begins with a calendar quarter, else five (the first and the last in part).
PeriodChoice quarterPeriods(int jahr, const QString &von, bool abweichend, const QDate &today);
// The first and last day of a month or quarter text of those lists; both invalid (the zero date) for a text that
// names none.
std::pair<QDate, QDate> monthPeriodDates(const QString &text);
std::pair<QDate, QDate> quarterPeriodDates(const QString &text);

// From the fiscal year's first day up to the end of today's month (Monat), today's calendar quarter (Quartal) or
// the fiscal year (`bis`, the year's last day). The end lies in the calendar year in which that month or quarter
// falls within the fiscal year, so that February of a July-to-June year 2006 ends on 28.02.2007.
enum class PeriodKind { Monat = 1, Quartal = 2, Jahr = 3 };
std::pair<QDate, QDate> periodUpToToday(PeriodKind kind, int jahr, const QString &von, const QDate &bis,
                                        const QDate &today);

// The period of a VAT advance return chosen from the list its interval offers ("monatlich", "vierteljährlich",
// "jährlich"; any case): a month or quarter text, or the fiscal year entry "Wirtschaftsjahr …". `bis` is the
// client's last day of the fiscal year ("30.06"). Invalid dates and an empty label when the text names nothing.
struct VatPeriod
{
    QDate von;
    QDate bis;
    QString label;
};
VatPeriod vatPeriod(const QString &interval, const QString &text, int jahr, const QString &von, const QString &bis,
                    bool abweichend);
// The entries a VAT period dialog offers for the interval and the one to preselect: the month or quarter list with
// "Wirtschaftsjahr " and the year's name last, or that entry alone; nothing for another interval.
PeriodChoice vatPeriodChoice(const QString &interval, int jahr, const QString &yearName, const QString &von,
                             bool abweichend, const QDate &today);

} // namespace fibu
