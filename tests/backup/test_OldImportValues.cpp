// The values of the old tables as the import converts them before it binds them: numbers in German and in dBASE's
// writing, dates within the years the system keeps, flags.

#include "import/OldValues.h"

#include <gtest/gtest.h>
#include <QDateTime>

TEST(OldImportValues, NumbersInGermanAndInDbaseWriting)
{
    // A single dot is read by what follows it: exactly three digits make it a thousands separator,
    // so "1.234" becomes 1234, while "1.2345" and "12.50" keep it as a decimal point. "1.23,4"
    // fails because a group before the comma needs three digits. A flag is no number either,
    // although QVariant itself would convert true to 1.
    const std::pair<QVariant, std::optional<double>> cases[] = {
        {QStringLiteral("1.234,56"), 1234.56},
        {QStringLiteral("1.234"), 1234.0},
        {QStringLiteral("-2.345.678"), -2345678.0},
        {QStringLiteral("12.345,5"), 12345.5},
        {QStringLiteral("1.2345"), 1.2345},
        {QStringLiteral("12.50"), 12.5},
        {QStringLiteral("1.5"), 1.5},
        {QStringLiteral(" 7 "), 7.0},
        {QStringLiteral("-3,5"), -3.5},
        {QStringLiteral("1.23,4"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant(42.0), 42.0},
        {QVariant(true), std::nullopt},
    };
    // Both sides are optionals, so a refused value matches only std::nullopt and can't pass as 0.
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(dasi::oldNumber(value), expected) << value.toString().toStdString();
    EXPECT_EQ(dasi::leadingNumber(QStringLiteral("2 Mahnung")), 2);
    EXPECT_EQ(dasi::leadingNumber(QStringLiteral("Mahnung 2")), std::nullopt);
}

TEST(OldImportValues, DatesWithinTheYearsTheSystemKeepsCutToTheMinute)
{
    // An invalid QDateTime marks a value that must yield no date; 1599 and 2100 lie just outside
    // the accepted years.
    const std::pair<QVariant, QDateTime> cases[] = {
        {QStringLiteral("20.05.1970"), QDateTime(QDate(1970, 5, 20), QTime(0, 0))},
        {QStringLiteral("29.02.2004 13:45:59"), QDateTime(QDate(2004, 2, 29), QTime(13, 45))},
        {QStringLiteral("19991231"), QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {QVariant(QDate(2004, 1, 9)), QDateTime(QDate(2004, 1, 9), QTime(0, 0))},
        {QStringLiteral("31.12.1599"), QDateTime()},
        {QStringLiteral("01.01.2100"), QDateTime()},
        {QStringLiteral("30.02.2004"), QDateTime()},
        {QStringLiteral("gestern"), QDateTime()},
    };
    for (const auto &[value, expected] : cases) {
        const std::optional<QDateTime> date = dasi::oldDate(value);
        EXPECT_EQ(date.has_value(), expected.isValid()) << value.toString().toStdString();
        // EXPECT_EQ goes on after a failure, so this check keeps an empty optional from being
        // dereferenced.
        if (date && expected.isValid()) {
            EXPECT_EQ(date->date(), expected.date());
            EXPECT_EQ(date->time(), expected.time());
        }
    }
    EXPECT_EQ(dasi::oldFlag(QStringLiteral("T")), true);
    EXPECT_EQ(dasi::oldFlag(QVariant(false)), false);
    // An unknown word gives no flag at all, which callers can tell from false.
    EXPECT_EQ(dasi::oldFlag(QStringLiteral("vielleicht")), std::nullopt);
}
