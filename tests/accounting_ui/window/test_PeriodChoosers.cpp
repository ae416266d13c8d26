// The periods the accounting's report dialogs offer: month and quarter lists of calendar and differing fiscal
// years, their texts turned back into dates, the period up to today and the VAT return's period.

#include "fibu/root/FiscalCalendar.h"

#include <gtest/gtest.h>

namespace {

// Folds a whole list into one string, so that a single comparison covers the entries, their number
// and their order. No expected entry may contain a semicolon itself.
QString joined(const QStringList &entries)
{
    return entries.join(QLatin1Char(';'));
}

// An impossible day such as d(2007, 2, 29) gives an invalid date, which compares equal to QDate().
// A mistyped expectation would therefore pass wherever the result is invalid too.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// One fiscal year setting and one current day, with the lists and preselections expected for them.
// The fiscal year itself is not a column: the loop passes 2006 for every row.
struct ListCase
{
    const char *von;
    // Decides whether von is taken into account. With "01.07" and false, 1 February 2006 still
    // gets the quarters 1 to 4 of 2006.
    bool abweichend;
    // Handed in rather than read from the clock, so the expected preselection holds on whatever
    // day the test runs.
    QDate today;
    // A null pointer here or in quarters leaves that list uncompared. The preselections are
    // compared in every row and must be filled in.
    const char *months;
    const char *monthPreselected;
    const char *quarters;
    const char *quarterPreselected;
};

} // namespace

TEST(AccountingWindowPeriods, MonthAndQuarterListsOfCalendarAndDifferingYears)
{
    // 2006 is the calendar year in which the fiscal year begins, so a year from July holds July
    // 2006 to June 2007. A quarter is listed as soon as one of its months belongs to the year:
    // from 1 February 2006 to 31 January 2007 that touches all four quarters of 2006 and, through
    // January, the first of 2007. The same quarter number then stands at both ends, and only the
    // calendar year tells the two apart.
    const ListCase cases[] = {
        {"01.01", false, d(2006, 5, 15),
         "Januar 2006;Februar 2006;März 2006;April 2006;Mai 2006;Juni 2006;Juli 2006;August 2006;September 2006;"
         "Oktober 2006;November 2006;Dezember 2006",
         "Mai 2006", "1. Quartal 2006;2. Quartal 2006;3. Quartal 2006;4. Quartal 2006", "2. Quartal 2006"},
        {"01.01", false, d(2006, 7, 1), nullptr, "Juli 2006", nullptr, "3. Quartal 2006"},
        {"01.01", false, d(2006, 6, 30), nullptr, "Juni 2006", nullptr, "2. Quartal 2006"},
        // July to June: today in February lies in the second calendar year.
        {"01.07", true, d(2007, 2, 10),
         "Juli 2006;August 2006;September 2006;Oktober 2006;November 2006;Dezember 2006;Januar 2007;Februar 2007;"
         "März 2007;April 2007;Mai 2007;Juni 2007",
         "Februar 2007", "3. Quartal 2006;4. Quartal 2006;1. Quartal 2007;2. Quartal 2007", "1. Quartal 2007"},
        {"01.07", true, d(2006, 8, 1), nullptr, "August 2006", nullptr, "3. Quartal 2006"},
        // October to September.
        {"01.10", true, d(2007, 4, 3),
         "Oktober 2006;November 2006;Dezember 2006;Januar 2007;Februar 2007;März 2007;April 2007;Mai 2007;Juni 2007;"
         "Juli 2007;August 2007;September 2007",
         "April 2007", "4. Quartal 2006;1. Quartal 2007;2. Quartal 2007;3. Quartal 2007", "2. Quartal 2007"},
        {"01.10", true, d(2006, 11, 3), nullptr, "November 2006", nullptr, "4. Quartal 2006"},
        // A year that does not begin with a calendar quarter lists five quarters.
        {"01.02", true, d(2006, 3, 1), nullptr, "März 2006",
         "1. Quartal 2006;2. Quartal 2006;3. Quartal 2006;4. Quartal 2006;1. Quartal 2007", "1. Quartal 2006"},
        {"01.05", true, d(2007, 1, 9), nullptr, "Januar 2007",
         "2. Quartal 2006;3. Quartal 2006;4. Quartal 2006;1. Quartal 2007;2. Quartal 2007", "1. Quartal 2007"},
        // The client's start day counts only for a year that differs.
        {"01.07", false, d(2006, 2, 1), nullptr, "Februar 2006",
         "1. Quartal 2006;2. Quartal 2006;3. Quartal 2006;4. Quartal 2006", "1. Quartal 2006"},
    };
    for (const ListCase &c : cases) {
        // Several rows share a start day, so the current day is needed as well to tell from a
        // failure message which row it was.
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(c.von), c.today.toString(Qt::ISODate));
        const fibu::PeriodChoice months = fibu::monthPeriods(2006, QLatin1String(c.von), c.abweichend, c.today);
        const fibu::PeriodChoice quarters = fibu::quarterPeriods(2006, QLatin1String(c.von), c.abweichend, c.today);
        // Twelve holds for the years with five quarters too: only the quarter list grows when the
        // year starts inside a quarter.
        EXPECT_EQ(months.entries.size(), 12) << name.toStdString();
        // Without this guard a null pointer would become an empty string and the comparison with
        // twelve months would fail.
        if (c.months) {
            EXPECT_EQ(joined(months.entries), QString::fromUtf8(c.months)) << name.toStdString();
        }
        EXPECT_EQ(months.preselected, QString::fromUtf8(c.monthPreselected)) << name.toStdString();
        if (c.quarters) {
            EXPECT_EQ(joined(quarters.entries), QString::fromUtf8(c.quarters)) << name.toStdString();
        }
        EXPECT_EQ(quarters.preselected, QString::fromUtf8(c.quarterPreselected)) << name.toStdString();
        // In a differing year the preselected month must be one of those offered: on 10 February
        // 2007 that is "Februar 2007", while "Februar 2006" lies before the year's start in July.
        // Calendar years are exempt from this check.
        EXPECT_TRUE(months.entries.contains(months.preselected) || !c.abweichend) << name.toStdString();
    }
}

TEST(AccountingWindowPeriods, PeriodTextsBecomeTheirFirstAndLastDay)
{
    // The February rows cover the leap year rule: 2008 and 2000 have 29 days, 2007 and 1900 have
    // 28. A lower-case month name and a trailing tab are accepted. An unknown month, a fifth
    // quarter or a text without a year gives two invalid dates.
    const struct
    {
        const char *text;
        // Selects the function that reads the text, since months and quarters are parsed by
        // separate ones.
        bool quarter;
        QDate first;
        QDate last;
    } cases[] = {
        {"Februar 2008", false, d(2008, 2, 1), d(2008, 2, 29)},
        {"Februar 2007", false, d(2007, 2, 1), d(2007, 2, 28)},
        {"Februar 2000", false, d(2000, 2, 1), d(2000, 2, 29)},
        {"Februar 1900", false, d(1900, 2, 1), d(1900, 2, 28)},
        {"märz 2006", false, d(2006, 3, 1), d(2006, 3, 31)},
        {"April 2006\t", false, d(2006, 4, 1), d(2006, 4, 30)},
        {"Dezember 2006", false, d(2006, 12, 1), d(2006, 12, 31)},
        {"Brumaire 2006", false, QDate(), QDate()},
        {"Mai", false, QDate(), QDate()},
        {"", false, QDate(), QDate()},
        {"1. Quartal 2008", true, d(2008, 1, 1), d(2008, 3, 31)},
        {"3. Quartal 2006", true, d(2006, 7, 1), d(2006, 9, 30)},
        {"4. Quartal 2006", true, d(2006, 10, 1), d(2006, 12, 31)},
        {"5. Quartal 2006", true, QDate(), QDate()},
        {"2. Quartal", true, QDate(), QDate()},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto [first, last] = c.quarter ? fibu::quarterPeriodDates(text) : fibu::monthPeriodDates(text);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(last, c.last) << c.text;
    }
}

TEST(AccountingWindowPeriods, PeriodUpToTodayEndsInTheCalendarYearOfTodaysMonth)
{
    using fibu::PeriodKind;
    // The period starts with the fiscal year and ends with the month or quarter that holds today,
    // not on today itself: 20 August 2006 by quarter gives 1 January to 30 September 2006.
    const struct
    {
        PeriodKind kind;
        const char *von;
        QDate today;
        // Also supplies the fiscal year passed to the call, so it must lie in the calendar year in
        // which the fiscal year begins.
        QDate first;
        QDate last;
    } cases[] = {
        {PeriodKind::Quartal, "01.01", d(2006, 8, 20), d(2006, 1, 1), d(2006, 9, 30)},
        {PeriodKind::Monat, "01.01", d(2006, 2, 3), d(2006, 1, 1), d(2006, 2, 28)},
        // February of the July-to-June year 2006 is February 2007, not a month before the year began.
        {PeriodKind::Monat, "01.07", d(2007, 2, 3), d(2006, 7, 1), d(2007, 2, 28)},
        {PeriodKind::Monat, "01.03", d(2009, 2, 3), d(2008, 3, 1), d(2009, 2, 28)},
        {PeriodKind::Monat, "01.03", d(2008, 2, 3), d(2007, 3, 1), d(2008, 2, 29)},
        {PeriodKind::Quartal, "01.07", d(2007, 3, 3), d(2006, 7, 1), d(2007, 3, 31)},
        {PeriodKind::Quartal, "01.10", d(2006, 11, 3), d(2006, 10, 1), d(2006, 12, 31)},
        {PeriodKind::Jahr, "01.07", d(2007, 3, 3), d(2006, 7, 1), d(2007, 6, 30)},
    };
    for (const auto &c : cases) {
        // The fiscal year's last day counts only for the whole year.
        const QDate yearEnd = c.kind == PeriodKind::Jahr ? c.last : QDate(1999, 1, 1);
        // For 3 February 2007 in a year from July the call gets 2006, the year of the start. If a
        // month or quarter row made use of yearEnd, the 1999 date would show up in last.
        const auto [first, last] =
            fibu::periodUpToToday(c.kind, c.first.year(), QLatin1String(c.von), yearEnd, c.today);
        EXPECT_EQ(first, c.first) << c.von << " " << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(last, c.last) << c.von << " " << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST(AccountingWindowPeriods, VatPeriodByIntervalAndChosenText)
{
    // In a calendar year the fiscal year overrides the year in the text: "Februar 2008" becomes 1
    // to 28 February 2006, label included. In a differing year the text's own year counts. A
    // "Wirtschaftsjahr" text selects the whole year under a monthly or quarterly interval as well.
    // An unknown interval gives invalid dates even if the text names a real month.
    const struct
    {
        const char *interval;
        const char *text;
        bool abweichend;
        QDate von;
        QDate bis;
        const char *label;
    } cases[] = {
        {"jährlich", "Wirtschaftsjahr 2006/2007", true, d(2006, 7, 1), d(2007, 6, 30), "Buchungsjahr 2006/2007"},
        {"Jährlich", "", false, d(2006, 1, 1), d(2006, 12, 31), "Buchungsjahr 2006"},
        {"monatlich", "Februar 2007", true, d(2007, 2, 1), d(2007, 2, 28), "Februar 2007"},
        {"monatlich", "Februar 2008", false, d(2006, 2, 1), d(2006, 2, 28), "Februar 2006"},
        {"monatlich", "Wirtschaftsjahr 2006", false, d(2006, 1, 1), d(2006, 12, 31), "Buchungsjahr 2006"},
        {"vierteljährlich", "1. Quartal 2007", true, d(2007, 1, 1), d(2007, 3, 31), "1. Quartal 2007"},
        {"vierteljährlich", "3. Quartal 2006", false, d(2006, 7, 1), d(2006, 9, 30), "3. Quartal 2006"},
        {"vierteljährlich", "Wirtschaftsjahr 2006/2007", true, d(2006, 7, 1), d(2007, 6, 30), "Buchungsjahr 2006/2007"},
        {"monatlich", "Quintilis 2006", false, QDate(), QDate(), ""},
        {"wöchentlich", "Mai 2006", false, QDate(), QDate(), ""},
    };
    for (const auto &c : cases) {
        // Each row gets the July to June limits, so the rows with abweichend false also show that
        // these are ignored: their whole year runs from 1 January to 31 December.
        const fibu::VatPeriod period = fibu::vatPeriod(QString::fromUtf8(c.interval), QString::fromUtf8(c.text), 2006,
                                                       QStringLiteral("01.07"), QStringLiteral("30.06"), c.abweichend);
        EXPECT_EQ(period.von, c.von) << c.interval << " " << c.text;
        EXPECT_EQ(period.bis, c.bis) << c.interval << " " << c.text;
        EXPECT_EQ(period.label, QString::fromUtf8(c.label)) << c.interval << " " << c.text;
    }
}

TEST(AccountingWindowPeriods, VatChoiceEndsWithTheFiscalYear)
{
    const fibu::PeriodChoice monthly = fibu::vatPeriodChoice(
        QStringLiteral("Monatlich"), 2006, QStringLiteral("2006/2007"), QStringLiteral("01.07"), true, d(2007, 2, 1));
    // Twelve months and the closing entry for the whole year. The assertion stops the test on a
    // wrong count, before last() is called on a list that might be empty.
    ASSERT_EQ(monthly.entries.size(), 13);
    // The year's name comes from the third argument as it is passed, not from the number 2006.
    EXPECT_EQ(monthly.entries.last(), QStringLiteral("Wirtschaftsjahr 2006/2007"));
    EXPECT_EQ(monthly.preselected, QStringLiteral("Februar 2007"));
    const fibu::PeriodChoice quarterly =
        fibu::vatPeriodChoice(QString::fromUtf8("vierteljährlich"), 2006, QStringLiteral("2006"),
                              QStringLiteral("01.01"), false, d(2006, 8, 1));
    EXPECT_EQ(joined(quarterly.entries),
              QStringLiteral("1. Quartal 2006;2. Quartal 2006;3. Quartal 2006;4. Quartal 2006;Wirtschaftsjahr 2006"));
    EXPECT_EQ(quarterly.preselected, QStringLiteral("3. Quartal 2006"));
    const fibu::PeriodChoice yearly = fibu::vatPeriodChoice(QString::fromUtf8("jährlich"), 2006, QStringLiteral("2006"),
                                                            QStringLiteral("01.01"), false, d(2006, 8, 1));
    // A yearly return leaves just the whole year to choose, so that entry is also the preselected
    // one.
    EXPECT_EQ(joined(yearly.entries), QStringLiteral("Wirtschaftsjahr 2006"));
    EXPECT_EQ(yearly.preselected, QStringLiteral("Wirtschaftsjahr 2006"));
    // Without an interval there is nothing to offer, not even the whole year.
    EXPECT_TRUE(fibu::vatPeriodChoice(QString(), 2006, QString(), QString(), false, d(2006, 1, 1)).entries.isEmpty());
}
