#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

namespace {

double serialOf(int year, int month, int day)
{
    return double(QDate(year, month, day).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return conv::dateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Readable failure messages without printers for Qt types.
std::string iso(const QDateTime &value)
{
    return value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : std::string("(invalid)");
}

// Dates without a year take it from the clock, so every date test runs on Sunday 13.12.2026, 08:05:33.
class BasicDates : public ::testing::Test
{
protected:
    void SetUp() override { platform::setFixedNow(at(2026, 12, 13, 8, 5, 33)); }
    void TearDown() override { platform::setFixedNow(QDateTime()); }
};

// ---------------------------------------------------------------------------------------------------------------

TEST(JetDate, SerialsCountDaysFrom30December1899)
{
    EXPECT_EQ(conv::zeroDate(), QDate(1899, 12, 30));
    EXPECT_EQ(conv::toJetDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(conv::toJetDate(QDate(1899, 12, 31)), 1.0);
    EXPECT_EQ(conv::toJetDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(conv::toJetDate(QDate(2000, 1, 1)), 36526.0); // the value every Jet database holds for 1.1.2000
    EXPECT_EQ(conv::toJetDate(QDate(2026, 12, 13)), serialOf(2026, 12, 13));
    EXPECT_EQ(conv::toJetDate(QDate(1899, 12, 29)), -1.0);
    EXPECT_EQ(conv::toJetDate(QDate()), 0.0);
    EXPECT_EQ(conv::toJetDate(QDateTime()), 0.0);
}

// The program's own times are UTC wall clocks and are read from their count since the epoch; a time of another
// kind is read by its calendar day and time. Both give the same serial for the same wall clock, on either side of
// 1970 and of the zero date, at the ends of the range and one millisecond before midnight.
TEST(JetDate, WallClocksOfEveryKindGiveTheSameSerial)
{
    const QDateTime moments[] = {at(1970, 1, 1),
                                 at(1969, 12, 31, 23, 59, 59),
                                 at(1899, 12, 29, 6, 0),
                                 at(100, 1, 1, 0, 0, 1),
                                 at(9999, 12, 31, 23, 59, 59),
                                 at(2026, 12, 13, 8, 5, 33),
                                 at(1969, 12, 31).addMSecs(-1)};
    for (const QDateTime &utc : moments) {
        const double expected =
            (utc.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay()) +
            (utc.date() < QDate(1899, 12, 30) ? -1 : 1) * utc.time().msecsSinceStartOfDay() / 86400000.0;
        EXPECT_DOUBLE_EQ(conv::toJetDate(utc), expected) << iso(utc);
        EXPECT_DOUBLE_EQ(conv::toJetDate(QDateTime(utc.date(), utc.time(), Qt::LocalTime)), expected) << iso(utc);
    }
}

TEST(JetDate, TimeIsTheFractionCountedFromMidnightAlsoBefore1899)
{
    EXPECT_DOUBLE_EQ(conv::toJetDate(at(2026, 12, 13, 6, 0)), serialOf(2026, 12, 13) + 0.25);
    EXPECT_DOUBLE_EQ(conv::toJetDate(at(1899, 12, 30, 18, 0)), 0.75);
    EXPECT_DOUBLE_EQ(conv::toJetDate(at(1899, 12, 29, 6, 0)), -1.25);
    EXPECT_DOUBLE_EQ(conv::toJetDate(at(1800, 1, 1, 12, 0)), serialOf(1800, 1, 1) - 0.5);

    EXPECT_EQ(conv::fromJetDate(-1.25), at(1899, 12, 29, 6, 0));
    EXPECT_EQ(conv::fromJetDate(-2.75), at(1899, 12, 28, 18, 0));
    // -0.25 and 0.25 are the same moment: the day part is 0 on both sides.
    EXPECT_EQ(conv::fromJetDate(-0.25), at(1899, 12, 30, 6, 0));
    EXPECT_EQ(conv::fromJetDate(0), at(1899, 12, 30));
    EXPECT_FALSE(conv::fromJetDate(std::nan("")).isValid());
}

TEST(JetDate, FromJetDateRoundsToWholeSeconds)
{
    const double day = serialOf(2026, 12, 13);
    EXPECT_EQ(conv::fromJetDate(day + (8 * 3600 + 5 * 60 + 33.4) / 86400.0), at(2026, 12, 13, 8, 5, 33));
    EXPECT_EQ(conv::fromJetDate(day + (8 * 3600 + 5 * 60 + 33.6) / 86400.0), at(2026, 12, 13, 8, 5, 34));
    // Rounding up past midnight moves to the next day, before the zero date as after it.
    EXPECT_EQ(conv::fromJetDate(day + 86399.7 / 86400.0), at(2026, 12, 14));
    EXPECT_EQ(conv::fromJetDate(-1 - 86399.7 / 86400.0), at(1899, 12, 30));
}

TEST(JetDate, RoundTrips)
{
    const QDateTime moments[] = {
        at(2026, 12, 13),
        at(2026, 12, 13, 8, 5, 33),
        at(2026, 12, 13, 23, 59, 59),
        at(1899, 12, 30),
        at(1899, 12, 30, 0, 0, 1),
        at(1899, 12, 29, 6, 0),
        at(1850, 7, 14, 13, 7, 9),
        at(100, 1, 1),
        at(9999, 12, 31, 23, 59, 59),
        at(2000, 2, 29, 12, 0),
    };
    for (const QDateTime &moment : moments)
        EXPECT_EQ(iso(conv::fromJetDate(conv::toJetDate(moment))), iso(moment));
}

TEST(JetDate, ZeroDateIsTheUnsetDate)
{
    EXPECT_TRUE(conv::isZeroDate(QDateTime()));
    EXPECT_TRUE(conv::isZeroDate(at(1899, 12, 30)));
    EXPECT_TRUE(conv::isZeroDate(conv::fromJetDate(0)));
    EXPECT_FALSE(conv::isZeroDate(at(1899, 12, 30, 6, 0)));
    EXPECT_FALSE(conv::isZeroDate(at(1899, 12, 31)));
}

// ---------------------------------------------------------------------------------------------------------------

TEST(Val, ReadsTheLeadingNumberWithPointAndIgnoresBlanks)
{
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"12abc", 12},       {"1,5", 1},         {"", 0},
        {"abc", 0},          {"  1 2 3", 123},   {"1\t0\n0", 100},
        {"1\r0", 1},         {"-3.5", -3.5},     {"- 5", -5},
        {"+7", 7},           {".5", 0.5},        {"1.2.3", 1.2},
        {"1e3", 1000},       {"1D2", 100},       {"2.5E-1x", 0.25},
        {"2e", 2},           {"2e+x", 2},        {"--5", 0},
        {"12.50 EUR", 12.5}, {"03", 3},          {"&H1F", 31},
        {"&h1f", 31},        {"&O17", 15},       {"&H 1F", 31},
        {"&H1Fzz", 31},      {"&HFFFF", -1},     {"&H7FFF", 32767},
        {"&H10000", 65536},  {"&HFFFFFFFF", -1}, {"&HZZ", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(conv::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CDbl, ReadsGermanNumberTexts)
{
    const struct
    {
        const char *text;
        bool numeric;
        double value;
    } cases[] = {
        {"1.234,56", true, 1234.56},
        {"1234,5", true, 1234.5},
        {"-3", true, -3},
        {" 7 ", true, 7},
        {"+4", true, 4},
        {"1e3", true, 1000},
        {"2,5E-2", true, 0.025},
        {",5", true, 0.5},
        {"5,", true, 5},
        // '.' is the thousands separator wherever it stands, so these are whole numbers, as in the old program.
        {"1.5", true, 15},
        {"13.12.2026", true, 13122026},
        {"1.234,50 €", true, 1234.5},
        {"-€ 12", true, -12},
        {"&H1F", true, 31},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1,2,3", false, 0},
        {"1,5.3", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1 000", false, 0},
        {"Wahr", false, 0},
    };
    for (const auto &c : cases) {
        const QVariant text(QString::fromUtf8(c.text));
        bool ok = !c.numeric;
        EXPECT_EQ(conv::IsNumeric(text), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(conv::CDbl(text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.numeric) << c.text;
    }
}

TEST(CDbl, ValuesByType)
{
    bool ok = false;
    EXPECT_TRUE(conv::IsNumeric(42));
    EXPECT_TRUE(conv::IsNumeric(2.5));
    EXPECT_TRUE(conv::IsNumeric(qint64(1) << 40));
    EXPECT_TRUE(conv::IsNumeric(true));
    EXPECT_DOUBLE_EQ(conv::CDbl(true), -1);
    EXPECT_DOUBLE_EQ(conv::CDbl(false, &ok), 0);
    EXPECT_TRUE(ok);

    // A date is no number to IsNumeric, but CDbl gives its serial.
    EXPECT_FALSE(conv::IsNumeric(QDate(2026, 12, 13)));
    EXPECT_FALSE(conv::IsNumeric(at(2026, 12, 13)));
    EXPECT_DOUBLE_EQ(conv::CDbl(QDate(2026, 12, 13), &ok), serialOf(2026, 12, 13));
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(conv::CDbl(at(2026, 12, 13, 18, 0)), serialOf(2026, 12, 13) + 0.75);

    // Null values: nothing, a database NULL, and the empty text.
    for (const QVariant &empty : {QVariant(), QVariant(QMetaType(QMetaType::Double)), QVariant(QString())}) {
        EXPECT_FALSE(conv::IsNumeric(empty));
        ok = true;
        EXPECT_EQ(conv::CDbl(empty, &ok), 0.0);
        EXPECT_FALSE(ok);
    }
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CLng, RoundsHalfToEven)
{
    const struct
    {
        QVariant value;
        qint32 expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-0.4, 0},
        {QString("2,5"), 2},
        {QString("1.5"), 15},
        {true, -1},
        {QString("-1.234,5"), -1234},
    };
    for (const auto &c : cases) {
        bool ok = false;
        EXPECT_EQ(conv::CLng(c.value, &ok), c.expected) << c.value.toString().toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(conv::CInt(c.value), qint16(c.expected)) << c.value.toString().toStdString();
    }
}

TEST(CLng, OutOfRangeOrNotANumber)
{
    const struct
    {
        double value;
        bool fitsLong;
        bool fitsInt;
    } cases[] = {
        {2147483647.0, true, false},   {2147483647.5, false, false}, {-2147483648.5, true, false},
        {-2147483649.0, false, false}, {32767.0, true, true},        {32767.5, true, false},
        {-32768.5, true, true},        {1e300, false, false},
    };
    for (const auto &c : cases) {
        bool ok = !c.fitsLong;
        conv::CLng(c.value, &ok);
        EXPECT_EQ(ok, c.fitsLong) << c.value;
        ok = !c.fitsInt;
        conv::CInt(c.value, &ok);
        EXPECT_EQ(ok, c.fitsInt) << c.value;
    }
    EXPECT_EQ(conv::CLng(-2147483648.5), std::numeric_limits<qint32>::min());
    EXPECT_EQ(conv::CInt(-32768.5), std::numeric_limits<qint16>::min());

    bool ok = true;
    EXPECT_EQ(conv::CLng(QString("abc"), &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(conv::CInt(QVariant(), &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(CLngLng, ExactForEveryWholeNumberOfSixtyFourBitsAndRefusesTheRest)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    const struct
    {
        QVariant value;
        bool fits;
        qint64 expected;
    } cases[] = {
        // 2^53 + 1, which no double holds: exact from a text of digits and from a whole number.
        {QString("9007199254740993"), true, 9007199254740993LL},
        {QString(" 9007199254740993 "), true, 9007199254740993LL},
        {QVariant(qint64(9007199254740993LL)), true, 9007199254740993LL},
        {QString("9223372036854775807"), true, largest},
        {QString("-9223372036854775808"), true, smallest},
        {QVariant(quint64(largest)), true, largest},
        // Numbers as CLng reads them: German texts, halves to even, truth values.
        {QString("1.234"), true, 1234},
        {QString("2,5"), true, 2},
        {3.5, true, 4},
        {true, true, -1},
        // Beyond 64 bits, or no number.
        {QString("9223372036854775808"), false, 0},
        {QString("123456789012345678901234567890"), false, 0},
        {QVariant(quint64(largest) + 1), false, 0},
        {9223372036854775808.0, false, 0},
        {1e300, false, 0},
        {QString("abc"), false, 0},
        {QVariant(), false, 0},
    };
    for (const auto &c : cases) {
        bool ok = !c.fits;
        EXPECT_EQ(conv::CLngLng(c.value, &ok), c.expected) << c.value.toString().toStdString();
        EXPECT_EQ(ok, c.fits) << c.value.toString().toStdString();
    }
}

TEST(CBool, NumbersAndTexts)
{
    const struct
    {
        QVariant value;
        bool ok;
        bool expected;
    } cases[] = {
        {0, true, false},
        {-1, true, true},
        {0.1, true, true},
        {true, true, true},
        {QString("Wahr"), true, true},
        {QString(" falsch "), true, false},
        {QString("TRUE"), true, true},
        {QString("False"), true, false},
        {QString("0"), true, false},
        {QString("0,5"), true, true},
        {QString("abc"), false, false},
        {QString(""), false, false},
        {QVariant(), false, false},
    };
    for (const auto &c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(conv::CBool(c.value, &ok), c.expected) << c.value.toString().toStdString();
        EXPECT_EQ(ok, c.ok) << c.value.toString().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CStr, NumbersAsBasicWritesThem)
{
    const struct
    {
        QVariant value;
        const char *expected;
    } cases[] = {
        {1.5, "1,5"},
        {100.0, "100"},
        {0.1, "0,1"},
        {-2.75, "-2,75"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {123456789012345678.0, "1,23456789012346E+17"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {42, "42"},
        {qint64(-9000000000), "-9000000000"},
        {0.1f, "0,1"},
        {true, "Wahr"},
        {false, "Falsch"},
        {QVariant(), ""},
        {QVariant(QMetaType(QMetaType::QString)), ""},
        {QString("abc"), "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conv::CStr(c.value).toStdString(), c.expected);
}

TEST(CStr, DatesShowOnlyTheirSetParts)
{
    EXPECT_EQ(conv::CStr(QDate(2026, 12, 13)), "13.12.2026");
    EXPECT_EQ(conv::CStr(at(2026, 12, 13)), "13.12.2026");
    EXPECT_EQ(conv::CStr(at(2026, 12, 13, 8, 5)), "13.12.2026 08:05:00");
    EXPECT_EQ(conv::CStr(conv::fromJetDate(serialOf(2026, 12, 13) + 0.5)), "13.12.2026 12:00:00");
    EXPECT_EQ(conv::CStr(at(1899, 12, 30, 8, 5)), "08:05:00");
    EXPECT_EQ(conv::CStr(QTime(8, 5)), "08:05:00");
    EXPECT_EQ(conv::CStr(QDate(5, 1, 1)).size(), 10);
    // Basic writes the serial 0 as a time: its date part is zero.
    EXPECT_EQ(conv::CStr(QDate(1899, 12, 30)), "00:00:00");
    EXPECT_EQ(conv::CStr(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 59, 600))), "13.12.2026 08:06:00");
    EXPECT_EQ(conv::CStr(QDate()), "");
}

// ---------------------------------------------------------------------------------------------------------------

TEST_F(BasicDates, DateTexts)
{
    const struct
    {
        const char *text;
        QDateTime expected; // invalid: not a date
    } cases[] = {
        {"13.12.2026", at(2026, 12, 13)},
        {" 13.12.2026 ", at(2026, 12, 13)},
        {"1.3.2026", at(2026, 3, 1)},
        {"13.12.26", at(2026, 12, 13)},
        {"1.3.29", at(2029, 3, 1)},
        {"1.3.30", at(1930, 3, 1)},
        {"1.3.00", at(2000, 3, 1)},
        {"1.3.99", at(1999, 3, 1)},
        {"1.3.", at(2026, 3, 1)},
        {"1.3", at(2026, 3, 1)},
        {"13/12/2026", at(2026, 12, 13)},
        {"13.12.2026 8:05", at(2026, 12, 13, 8, 5)},
        {"13.12.2026  08:05:33", at(2026, 12, 13, 8, 5, 33)},
        {"2026-12-13", at(2026, 12, 13)},
        {"2026-12-13T08:05:33", at(2026, 12, 13, 8, 5, 33)},
        {"29.02.2028", at(2028, 2, 29)},
        {"8:05", at(1899, 12, 30, 8, 5)},
        {"31.02.2026", QDateTime()},
        {"29.2.", QDateTime()},
        {"13.13.2026", QDateTime()},
        {"0.12.2026", QDateTime()},
        {"abc", QDateTime()},
        {"", QDateTime()},
        {"13.12.2026x", QDateTime()},
        {"13.12/2026", QDateTime()},
        {"1.3.2026.5", QDateTime()},
        {"13.12.2026 25:00", QDateTime()},
        {"13.12.2026 8:60", QDateTime()},
        {"13.12.2026 8", QDateTime()},
        {"2026-12", QDateTime()},
        {"12345", QDateTime()},
        {"1.1.12345", QDateTime()},
    };
    for (const auto &c : cases) {
        const QVariant text(QString::fromUtf8(c.text));
        bool ok = !c.expected.isValid();
        EXPECT_EQ(conv::IsDate(text), c.expected.isValid()) << c.text;
        EXPECT_EQ(iso(conv::CDate(text, &ok)), iso(c.expected)) << c.text;
        EXPECT_EQ(ok, c.expected.isValid()) << c.text;
    }
}

TEST_F(BasicDates, DateValuesAndSerials)
{
    EXPECT_TRUE(conv::IsDate(QDate(2026, 12, 13)));
    EXPECT_TRUE(conv::IsDate(at(2026, 12, 13, 8, 5)));
    EXPECT_FALSE(conv::IsDate(QDate()));
    EXPECT_FALSE(conv::IsDate(QVariant()));
    EXPECT_EQ(conv::CDate(QDate(2026, 12, 13)), at(2026, 12, 13));
    EXPECT_EQ(conv::CDate(at(2026, 12, 13, 8, 5, 33)), at(2026, 12, 13, 8, 5, 33));

    // A number is a date to CDate only.
    const double serial = serialOf(2026, 12, 13);
    EXPECT_FALSE(conv::IsDate(serial));
    EXPECT_EQ(conv::CDate(serial), at(2026, 12, 13));
    EXPECT_EQ(conv::CDate(serial + 0.25), at(2026, 12, 13, 6, 0));
    EXPECT_EQ(conv::CDate(-1.25), at(1899, 12, 29, 6, 0));
    EXPECT_EQ(conv::CDate(true), at(1899, 12, 29));

    bool ok = true;
    EXPECT_FALSE(conv::CDate(1e9, &ok).isValid());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_FALSE(conv::CDate(QVariant(), &ok).isValid());
    EXPECT_FALSE(ok);
}

// ---------------------------------------------------------------------------------------------------------------

struct FormatCase
{
    QVariant value;
    const char *pattern;
    const char *expected;
};

void expectFormats(const std::initializer_list<FormatCase> &cases)
{
    for (const auto &c : cases) {
        EXPECT_EQ(conv::Format(c.value, QString::fromUtf8(c.pattern)).toStdString(), c.expected)
            << c.value.toString().toStdString() << " with " << c.pattern;
    }
}

TEST(FormatNumber, PlaceholdersAndSeparators)
{
    expectFormats({
        {1234.5, "#,##0.00", "1.234,50"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {12, "#,##0", "12"},
        {0, "#,##0.00", "0,00"},
        {1234.5, "0.00", "1234,50"},
        {1234.5, "##0.00", "1234,50"},
        {42, "00000", "00042"},
        {123456, "000", "123456"},
        {123456, "000-000", "123-456"},
        {0.25, "0%", "25%"},
        {0.125, "0.0%", "12,5%"},
        {0, "#", ""},
        {0.5, "#.##", ",5"},
        {5.5, ".00", "5,50"},
        {5, "#.##", "5,"},
        {1.5, "0.0#", "1,5"},
        {1.25, "0.0#", "1,25"},
        {1234567, "#,##0,", "1.235"},
        {1234.5, "#,##0.00 €", "1.234,50 €"},
        {42, "\"Nr. \"000", "Nr. 042"},
        {42, "0\\%", "42%"},
        {1234.5, "0.00E+00", "1,23E+03"},
        {0.000123, "0.00E+00", "1,23E-04"},
        {9.999, "0.00E+00", "1,00E+01"},
        {1234.5, "0.00E-00", "1,23E03"},
        {QString("1234,5"), "#,##0.00", "1.234,50"},
        {QString("abc"), "0.00", "abc"},
        {true, "0", "-1"},
        {QVariant(), "0.00", ""},
    });
}

TEST(FormatNumber, RoundsHalfAwayFromZeroOnTheDecimalDigits)
{
    expectFormats({
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0,13"},
        {1.005, "0.00", "1,01"},
        {2.675, "0.00", "2,68"},
        {999.996, "#,##0.00", "1.000,00"},
        {0.5, "#", "1"},
        {0.4, "#", ""},
        {-0.001, "0.00", "0,00"},
        {0.1 + 0.2 - 0.3 - 1e-17, "#,##0.00", "0,00"},
    });
}

TEST(FormatNumber, Sections)
{
    expectFormats({
        {5, "0;(0)", "5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0)", "0"},
        {0, "0;(0);\"null\"", "null"},
        {0, "0.00;-0.00;-", "-"},
        {-5, "0;;", "-5"},
        {0, "0;;", "0"},
        {-1.5, "0.00 \"S\";0.00 \"H\"", "1,50 H"},
        {1.5, "0.00 \"S\";0.00 \"H\"", "1,50 S"},
        {-5, "\"a;b\"0", "-a;b5"},
    });
}

TEST(FormatNumber, NamedFormats)
{
    expectFormats({
        {1234.5, "Currency", "1.234,50 €"},
        {-1234.5, "Currency", "-1.234,50 €"},
        {1234.5, "Fixed", "1234,50"},
        {1234.5, "Standard", "1.234,50"},
        {0.25, "Percent", "25,00%"},
        {1234.5, "General Number", "1234,5"},
        {1234.5, "Scientific", "1,23E+03"},
        {0, "Yes/No", "Nein"},
        {5, "yes/no", "Ja"},
        {true, "True/False", "Wahr"},
        {0, "True/False", "Falsch"},
        {-1, "On/Off", "Ein"},
        {0, "On/Off", "Aus"},
        {QString("abc"), "Yes/No", "abc"},
        {1.5, "", "1,5"},
        {QDate(2026, 12, 13), "", "13.12.2026"},
    });
}

// Amounts held in whole cents go through the same patterns as doubles, but from their exact digits.
TEST(FormatCents, WritesThePatternsFromTheExactCents)
{
    struct Case
    {
        qint64 cents;
        const char *pattern;
        const char *expected;
    };
    const Case cases[] = {
        {123456, "#,##0.00", "1.234,56"},
        {-123456, "#,##0.00", "-1.234,56"},
        {123456, "0.00", "1234,56"},
        {-1, "#,##0.00", "-0,01"},
        {0, "#,##0.00", "0,00"},
        {123456, "Currency", "1.234,56 €"},
        {123456, "Standard", "1.234,56"},
        {123456, "fixed", "1234,56"},
        {25, "Percent", "25,00%"},
        {25, "0%", "25%"},
        {123456789, "#,##0,", "1.235"},
        {1235, "0.0", "12,4"}, // half away from zero on fewer decimals
        {-1235, "0.0", "-12,4"},
        {250, "0", "3"},
        {-49, "0", "0"}, // rounds to zero: no sign
        {12300, "0.000", "123,000"},
        {-150, "0.00 \"S\";0.00 \"H\"", "1,50 H"},
        {0, "0.00;-0.00;\"-\"", "-"},
        {123456, "0.00E+00", "1,23E+03"}, // the exponent forms count with the double
        {123450, "", "1234,5"},
        {4638700, "dd.mm.yyyy", "31.12.2026"}, // no number pattern: the double, here a date serial
        // Beyond the 15 digits of a double every digit stays.
        {1234567890123456789, "#,##0.00", "12.345.678.901.234.567,89"},
        {std::numeric_limits<qint64>::min(), "0.00", "-92233720368547758,08"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(conv::FormatCents(c.cents, QString::fromUtf8(c.pattern)).toStdString(), c.expected)
            << c.cents << " with " << c.pattern;
}

TEST(FormatCents, AgreesWithFormatOfTheDouble)
{
    const char *patterns[] = {"#,##0.00", "0.00", "0.0", "#,##0", "Currency", "0%", "0.00;(0.00);\"null\""};
    for (qint64 cents = -20000; cents <= 20000; cents += 7) {
        for (const char *pattern : patterns) {
            const QString p = QString::fromUtf8(pattern);
            ASSERT_EQ(conv::FormatCents(cents, p), conv::Format(double(cents) / 100.0, p)) << cents << " " << pattern;
        }
    }
}

// Format with two decimals and RoundToCents are one rule: what is shown is what is counted.
TEST(RoundToCents, RoundsLikeFormatWithTwoDecimals)
{
    struct Case
    {
        double value;
        qint64 cents;
    };
    const Case cases[] = {
        {0.005, 1},
        {0.015, 2},
        {1.005, 101},
        {2.675, 268},
        {0.285, 29},
        {-0.005, -1},
        {-2.675, -268},
        {0.004999, 0},
        {0.284999999999, 28},
        {0.1 + 0.2, 30},
        {1234567.285, 123456729},
        {-0.0, 0},
        {0, 0},
        {12.344999999, 1234},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_EQ(conv::RoundToCents(c.value, &ok), c.cents) << c.value;
        EXPECT_TRUE(ok) << c.value;
    }
    const auto expectSameAsFormat = [](double value) {
        const qint64 cents = conv::RoundToCents(value);
        ASSERT_EQ(conv::Format(double(cents) / 100.0, "0.00"), conv::Format(value, "0.00"))
            << std::setprecision(17) << value;
    };
    for (double value = -50; value <= 50; value += 0.0037)
        expectSameAsFormat(value);
    // Next to half cents, where the 15 digits decide, at every size an amount may have.
    std::mt19937_64 random(4711);
    for (double scale : {1.0, 1e3, 1e6, 1e9, 1e12}) {
        for (int i = 0; i < 2000; ++i) {
            const double halfCent = (std::floor(double(random() % 1000000) / 1000000.0 * scale * 100) + 0.5) / 100.0;
            for (double relative : {0.0, 1e-16, 3e-16, 1e-15, 4e-15, 6e-15, 1e-14, 1e-13, 1e-12}) {
                for (double sign : {1.0, -1.0}) {
                    expectSameAsFormat(sign * halfCent * (1 + relative));
                    expectSameAsFormat(sign * halfCent * (1 - relative));
                }
            }
            if (::testing::Test::HasFailure())
                return;
            double up = halfCent, down = halfCent;
            for (int ulp = 0; ulp < 8; ++ulp) {
                up = std::nextafter(up, 1e300);
                down = std::nextafter(down, 0.0);
                expectSameAsFormat(up);
                expectSameAsFormat(down);
            }
        }
    }
}

TEST(RoundToCents, RefusesWhatIsNoAmount)
{
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1e17, -1e17, 1e300}) {
        bool ok = true;
        EXPECT_EQ(conv::RoundToCents(value, &ok), 0) << value;
        EXPECT_FALSE(ok) << value;
    }
    bool ok = false;
    EXPECT_EQ(conv::RoundToCents(9e15, &ok), qint64(9e17));
    EXPECT_TRUE(ok);
}

TEST(FormatNumber, DateValueWithNumberPatternIsItsSerial)
{
    EXPECT_EQ(conv::Format(QDate(2026, 12, 13), "0"), QString::number(qint64(serialOf(2026, 12, 13))));
    EXPECT_EQ(conv::Format(at(2026, 12, 13, 12, 0), "0.0"), QString::number(qint64(serialOf(2026, 12, 13))) + ",5");
}

TEST_F(BasicDates, FormatDates)
{
    const QDateTime sunday = at(2026, 12, 13, 8, 5, 33);
    const QDateTime thursday = at(2026, 3, 5, 14, 0, 0);
    expectFormats({
        {sunday, "dd.mm.yyyy", "13.12.2026"},
        {sunday, "dd/mm/yyyy", "13.12.2026"},
        {sunday, "DD.MM.YYYY", "13.12.2026"},
        {sunday, "d.m.yy", "13.12.26"},
        {sunday, "ddd", "So"},
        {sunday, "dddd", "Sonntag"},
        {sunday, "mm", "12"},
        {sunday, "mmm", "Dez"},
        {sunday, "mmmm", "Dezember"},
        {sunday, "yyyy", "2026"},
        {sunday, "mmdd", "1213"},
        {sunday, "hh:nn:ss", "08:05:33"},
        {sunday, "h:n:s", "8:5:33"},
        {sunday, "hh:mm", "08:05"},
        {sunday, "y", "347"},
        {sunday, "q", "4"},
        {sunday, "w", "1"},
        {sunday, "ww", "51"},
        {sunday, "ttttt", "08:05:33"},
        {sunday, "c", "13.12.2026 08:05:33"},
        {sunday, "ddddd", "13.12.2026"},
        {sunday, "dddddd", "Sonntag, 13. Dezember 2026"},
        {sunday, "\"Stand: \"dd.mm.yyyy", "Stand: 13.12.2026"},
        {sunday, "\\Wo\\c\\he ww", "Woche 51"},
        {sunday, "yyyy-mm-dd", "2026-12-13"},
        {thursday, "ddmmyyyy", "05032026"},
        {thursday, "dddd, d. mmmm yyyy", "Donnerstag, 5. März 2026"},
        {thursday, "ddd d. mmm", "Do 5. Mrz"},
        {QDate(1899, 12, 30), "dd.mm.yyyy", "30.12.1899"},
        {QTime(8, 5), "hh:nn", "08:05"},
    });
}

TEST_F(BasicDates, FormatDatesFromOtherValues)
{
    const double serial = serialOf(2026, 12, 13);
    expectFormats({
        {serial + 0.5, "dd.mm.yyyy hh:nn", "13.12.2026 12:00"},
        {-1.25, "dd.mm.yyyy hh:nn", "29.12.1899 06:00"},
        {QString("13.12.2026"), "yyyy", "2026"},
        {QString("1.3."), "dd.mm.yyyy", "01.03.2026"},
        {QString("abc"), "yyyy", "abc"},
        {at(2026, 12, 13, 8, 5, 33), "Short Date", "13.12.2026"},
        {at(2026, 12, 13, 8, 5, 33), "Long Date", "Sonntag, 13. Dezember 2026"},
        {at(2026, 12, 13, 8, 5, 33), "Short Time", "08:05"},
        {at(2026, 12, 13, 8, 5, 33), "Long Time", "08:05:33"},
        {at(2026, 12, 13, 8, 5, 33), "General Date", "13.12.2026 08:05:33"},
        {serial, "Short Date", "13.12.2026"},
    });
}

TEST(FormatText, CharacterPlaceholders)
{
    expectFormats({
        {QString("abc"), "@@@@@", "  abc"},
        {QString("abc"), "!@@@@@", "abc  "},
        {QString("abc"), "&&&&&", "abc"},
        {QString("abc"), ">@@@", "ABC"},
        {QString("abcdef"), "@@@", "abcdef"},
        {QString("4711"), "@@-@@", "47-11"},
    });
}

// ---------------------------------------------------------------------------------------------------------------

TEST(Round, HalfToEven)
{
    const struct
    {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},          {3.5, 0, 4},        {-2.5, 0, -2},     {-3.5, 0, -4},
        {2.4, 0, 2},          {0.125, 2, 0.12},   {0.375, 2, 0.38},  {1234.5678, 2, 1234.57},
        {1234.5678, 0, 1235}, {-0.125, 2, -0.12}, {1e300, 2, 1e300},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(conv::Round(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

} // namespace
