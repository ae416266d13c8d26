/*
 * Turns the beginning of a fiscal year, given as day and month text such as "01.07", and a year
 * number into dates, year names and lists of periods to choose from, and turns chosen period texts
 * back into dates. The fiscal functions read the beginning through dayOfLeapYear. Texts built by
 * monthText and quarterText are read back by word position, so a change of their wording needs the
 * same change in the readers. Nothing is kept between calls, and unreadable input comes back as
 * invalid dates or an empty result.
 */
#include "fibu/root/FiscalCalendar.h"

#include "platform/BasicConversions.h"

#include <QStringList>

namespace fibu {

// The year 2000 serves as carrier because it is a leap year, so "29.02" is accepted. "31.12."
// splits into three parts and is refused, and "31.04" gives an invalid date.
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

// For "01.07" and "30.06" the day after the last is 1 July, which matches. For "01.01" and "31.12"
// it is 1 January 2001, which matches because the year is not compared.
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
    // A year from 1 March may name 28.02 as its end, as it is right for common years; in 2000 the
    // next day would be 29 February and the test above would miss it.
    return last == QDate(2000, 2, 28) && first == QDate(2000, 3, 1);
}

// A beginning of 29.02 becomes 1 March in a year without that day, whereas dayInYear falls back to
// 28 February.
QDate fiscalYearStart(const QString &von, int jahr)
{
    const QDate first = dayOfLeapYear(von);
    if (!first.isValid())
        return QDate();
    const QDate start(jahr, first.month(), first.day());
    return start.isValid() ? start : QDate(jahr, 3, 1);
}

// The end is the day before the next year's start, so leap days need no case of their own: "01.07"
// and 2025 give 30 June 2026, and "29.02" and 2023 give 28 February 2024.
QDate fiscalYearEnd(const QString &von, int jahr)
{
    const QDate next = fiscalYearStart(von, jahr + 1);
    return next.isValid() ? next.addDays(-1) : QDate();
}

// "01.07" and 2025 give "2025/2026"; a beginning of 01.01 or one that cannot be read gives plain
// "2025".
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
    // Stepping to the next month's first day and one day back finds the right length of each
    // month, December included.
    return {first, first.addMonths(1).addDays(-1)};
}

std::pair<QDate, QDate> quarterOf(const QDate &date)
{
    // The integer division drops the place within the quarter: August gives 7 / 3 * 3 + 1 = 7, so
    // the quarter begins in July.
    const QDate first(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
    return {first, first.addMonths(3).addDays(-1)};
}

namespace {

// The calendar month the fiscal year begins with: 1 for years that are calendar years.
int firstMonth(const QString &von, bool abweichend)
{
    const QDate first = dayOfLeapYear(von);
    return abweichend && first.isValid() ? first.month() : 1;
}

QString monthText(int month, int year)
{
    // monthOfName compares with names from this same format, so both must use the same pattern.
    return conv::Format(conv::dateTime(QDate(year, month, 1)), QStringLiteral("mmmm")) + QLatin1Char(' ') +
           QString::number(year);
}

QString quarterText(int quarter, int year)
{
    // The blanks make three words, as in "3. Quartal 2025"; quarterPeriodDates reads the first and
    // the third.
    return QStringLiteral("%1. Quartal %2").arg(quarter).arg(year);
}

// The calendar year of a month of the fiscal year numbered jahr that begins with the month `start`.
int yearOfMonth(int month, int start, int jahr)
{
    // With a start in July and jahr 2025, September stays in 2025 and March falls in 2026.
    return month < start ? jahr + 1 : jahr;
}

// The words of a period text, blanks at both ends and tabs at its end dropped.
QStringList words(const QString &text)
{
    QString trimmed = text;
    while (trimmed.endsWith(QLatin1Char('\t')))
        trimmed.chop(1);
    // Repeated blanks leave no empty words, so the positions the readers rely on do not shift.
    return trimmed.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Upper and lower case do not matter; 0 means that the name is no month.
int monthOfName(const QString &name)
{
    const QString lower = name.toLower();
    for (int month = 1; month <= 12; ++month)
        if (conv::Format(conv::dateTime(QDate(2000, month, 1)), QStringLiteral("mmmm")).toLower() == lower)
            return month;
    return 0;
}

// The first day of a period as a date of the fiscal year's beginning (day and month of `dayMonth`) in `year`.
QDate dayInYear(const QString &dayMonth, int year)
{
    const QDate day = dayOfLeapYear(dayMonth);
    if (!day.isValid())
        return QDate();
    const QDate inYear(year, day.month(), day.day());
    // 29.02 of a year without that day is its last day of February.
    return inYear.isValid() ? inYear : QDate(year, 2, 28);
}

} // namespace

PeriodChoice monthPeriods(int jahr, const QString &von, bool abweichend, const QDate &today)
{
    const int start = firstMonth(von, abweichend);
    PeriodChoice choice;
    for (int i = 0; i < 12; ++i) {
        // Counts on from the start month and wraps after December: with a start of 7, i = 6 gives
        // (6 + 6) % 12 + 1 = 1, January of the following year.
        const int month = (start - 1 + i) % 12 + 1;
        choice.entries << monthText(month, yearOfMonth(month, start, jahr));
    }
    // Only the month of today counts, placed into this fiscal year, so an older or later year
    // still gets a preselection that is among its entries.
    choice.preselected = monthText(today.month(), yearOfMonth(today.month(), start, jahr));
    return choice;
}

PeriodChoice quarterPeriods(int jahr, const QString &von, bool abweichend, const QDate &today)
{
    const int start = firstMonth(von, abweichend);
    const int firstQuarter = (start - 1) / 3 + 1;
    // A fiscal year that begins inside a quarter touches five of them. A start in August 2025
    // lists the third quarter of 2025 up to the third quarter of 2026.
    const int count = (start - 1) % 3 == 0 ? 4 : 5;
    PeriodChoice choice;
    for (int i = 0; i < count; ++i) {
        const int quarter = (firstQuarter - 1 + i) % 4 + 1;
        // The running number counts from the first quarter of jahr, so 4 and above lie in the next
        // calendar year.
        choice.entries << quarterText(quarter, firstQuarter - 1 + i >= 4 ? jahr + 1 : jahr);
    }
    // Today's quarter lies in the fiscal year's first calendar year unless the fiscal year begins after it ends.
    const int quarter = (today.month() - 1) / 3 + 1;
    choice.preselected = quarterText(quarter, start <= quarter * 3 ? jahr : jahr + 1);
    return choice;
}

std::pair<QDate, QDate> monthPeriodDates(const QString &text)
{
    const QStringList parts = words(text);
    const int month = parts.isEmpty() ? 0 : monthOfName(parts.at(0));
    bool yearOk = false;
    const int year = parts.size() > 1 ? parts.at(1).toInt(&yearOk) : 0;
    // A missing name, a missing year or a year QDate does not know gives a pair of invalid dates,
    // which callers must test.
    if (month == 0 || !yearOk || !QDate(year, month, 1).isValid())
        return {QDate(), QDate()};
    return monthOf(QDate(year, month, 1));
}

std::pair<QDate, QDate> quarterPeriodDates(const QString &text)
{
    const QStringList parts = words(text);
    static const QStringList quarters = {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3."),
                                         QStringLiteral("4.")};
    // An unknown word is found at -1, which the added 1 turns into 0, the mark for no quarter.
    const int quarter = parts.isEmpty() ? 0 : int(quarters.indexOf(parts.at(0).toLower())) + 1;
    bool yearOk = false;
    const int year = parts.size() > 2 ? parts.at(2).toInt(&yearOk) : 0;
    if (quarter == 0 || !yearOk || !QDate(year, 1, 1).isValid())
        return {QDate(), QDate()};
    return quarterOf(QDate(year, (quarter - 1) * 3 + 1, 1));
}

// The period runs from the beginning of the fiscal year to the end of today's month or quarter, or
// to bis for the whole year. With "01.07", 2025 and a day in February 2026 the month ends on 28
// February and the quarter on 31 March 2026.
std::pair<QDate, QDate> periodUpToToday(PeriodKind kind, int jahr, const QString &von, const QDate &bis,
                                        const QDate &today)
{
    const QDate first = dayInYear(von, jahr);
    const int start = first.isValid() ? first.month() : 1;
    // The first of the month is used because today's own day, such as 29 February, may not exist
    // in the year it is moved to.
    const QDate inFiscalYear(yearOfMonth(today.month(), start, jahr), today.month(), 1);
    switch (kind) {
    case PeriodKind::Monat:
        return {first, monthOf(inFiscalYear).second};
    case PeriodKind::Quartal:
        return {first, quarterOf(inFiscalYear).second};
    case PeriodKind::Jahr:
        return {first, bis};
    }
    return {first, QDate()};
}

VatPeriod vatPeriod(const QString &interval, const QString &text, int jahr, const QString &von, const QString &bis,
                    bool abweichend)
{
    const QString kind = interval.toLower();
    const QStringList parts = words(text);
    const QString first = parts.isEmpty() ? QString() : parts.at(0).toLower();
    // The year entry is accepted under every interval, because vatPeriodChoice adds it to the
    // monthly and quarterly lists too.
    const bool yearEntry = first == QLatin1String("wirtschaftsjahr") || kind == QStringLiteral("jährlich");
    if (yearEntry) {
        if (abweichend)
            return {dayInYear(von, jahr), dayInYear(bis, jahr + 1),
                    QStringLiteral("Buchungsjahr %1/%2").arg(jahr).arg(jahr + 1)};
        return {QDate(jahr, 1, 1), QDate(jahr, 12, 31), QStringLiteral("Buchungsjahr %1").arg(jahr)};
    }
    if (kind == QLatin1String("monatlich")) {
        const int month = monthOfName(first);
        if (month == 0)
            return {};
        // A differing fiscal year names the calendar year in its text; a calendar year is the fiscal year itself.
        const int year = abweichend ? (parts.size() > 1 ? parts.at(1).toInt() : 0) : jahr;
        // A differing fiscal year whose text lacks the year leaves 0 here, and QDate knows no year
        // 0, so the result is empty.
        if (!QDate(year, month, 1).isValid())
            return {};
        const auto [begin, end] = monthOf(QDate(year, month, 1));
        return {begin, end, monthText(month, year)};
    }
    if (kind == QStringLiteral("vierteljährlich")) {
        const auto [begin, end] = quarterPeriodDates(text);
        if (!begin.isValid())
            return {};
        // For a calendar year the text gives only the quarter: "2. Quartal 2024" with jahr 2025
        // yields the second quarter of 2025. The dates are therefore worked out again below.
        const int year = abweichend ? begin.year() : jahr;
        const int quarter = (begin.month() - 1) / 3 + 1;
        const auto dates = quarterOf(QDate(year, begin.month(), 1));
        return {dates.first, dates.second, quarterText(quarter, year)};
    }
    return {};
}

// An unknown interval returns an empty choice, without even the year entry. With the yearly
// interval that entry is the only one and is preselected.
PeriodChoice vatPeriodChoice(const QString &interval, int jahr, const QString &yearName, const QString &von,
                             bool abweichend, const QDate &today)
{
    const QString kind = interval.toLower();
    const QString yearEntry = QStringLiteral("Wirtschaftsjahr ") + yearName;
    PeriodChoice choice;
    if (kind == QLatin1String("monatlich"))
        choice = monthPeriods(jahr, von, abweichend, today);
    else if (kind == QStringLiteral("vierteljährlich"))
        choice = quarterPeriods(jahr, von, abweichend, today);
    else if (kind == QStringLiteral("jährlich"))
        choice.preselected = yearEntry;
    else
        return {};
    choice.entries << yearEntry;
    return choice;
}

} // namespace fibu
