/*
 * Pins down, with fixed dates, how a fiscal year is laid out from a start month and a year, when
 * it is moved one year back, and how business months are counted.
 */
#include "runs/debitpositions/FiscalYear.h"

#include <gtest/gtest.h>

using runs::debitpositions::fiscalYearMonths;
using runs::debitpositions::fiscalYearOf;

TEST(FiscalYear, StartLaterThanTodayLooksBackOneYearOnlyWhenAsked)
{
    const QDate march2005(2005, 3, 15);
    const auto shown = fiscalYearOf(7, 2005, march2005, true);
    EXPECT_EQ(shown.label, QStringLiteral("01.07.2004 bis 30.06.2005"));
    EXPECT_EQ(shown.begin, QDate(2004, 7, 1));
    EXPECT_EQ(shown.end, QDate(2005, 6, 30));
    const auto typed = fiscalYearOf(7, 2005, march2005, false);
    EXPECT_EQ(typed.label, QStringLiteral("01.07.2005 bis 30.06.2006"));
    EXPECT_EQ(fiscalYearOf(1, 2005, march2005, true).label, QStringLiteral("01.01.2005 bis 31.12.2005"));
    // A calendar year that lies ahead is still the collection year's own: the year before is another one.
    const auto ahead = fiscalYearOf(1, 2006, march2005, true);
    EXPECT_EQ(ahead.label, QStringLiteral("01.01.2006 bis 31.12.2006"));
    EXPECT_EQ(ahead.begin, QDate(2006, 1, 1));
}

TEST(FiscalYear, MonthsBegunCountTheFirstBusinessMonthAsTwelve)
{
    // Months are counted from the start month and wrap at the turn of the year: 7 to 6 is 6 + 12 -
    // 7 = 11, and 12 to 1 is 1. Equal months would give 0 and are expected as 12.
    const struct
    {
        int start, current, months;
    } cases[] = {{7, 7, 12}, {7, 8, 1}, {7, 6, 11}, {1, 1, 12}, {1, 12, 11}, {12, 1, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(fiscalYearMonths(c.start, c.current), c.months) << c.start << "/" << c.current;
}
