#include "platform/Amount.h"
#include "platform/BasicConversions.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>

namespace {

using money::Amount;

Amount ct(qint64 cents)
{
    return Amount::fromCents(cents);
}

std::vector<qint64> centsOf(const std::vector<Amount> &parts)
{
    std::vector<qint64> cents;
    for (const Amount &part : parts)
        cents.push_back(part.cents());
    return cents;
}

// ---------------------------------------------------------------------------------------------------------------
// Doubles of the tables

TEST(AmountFromDouble, RoundsHalfACentAwayFromZero)
{
    struct Case
    {
        double value;
        qint64 cents;
    };
    // 0.015, 1.005, 2.675 and 0.285 are stored just below the half cent; they count as typed.
    const Case cases[] = {
        {0.005, 1},
        {0.015, 2},
        {1.005, 101},
        {2.675, 268},
        {0.285, 29},
        {1.115, 112},
        {-0.005, -1},
        {-0.015, -2},
        {-1.005, -101},
        {-2.675, -268},
        {0.0049, 0},
        {-0.0049, 0},
        {0.004999999, 0},
        {0.284999999999, 28},
        {12.34, 1234},
        {-12.34, -1234},
        {0, 0},
        {-0.0, 0},
        {99999999.995, 10000000000},
        {1234567.285, 123456729},
        {0.1 + 0.2, 30},
        {0.3 - 0.1, 20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Amount::fromDouble(c.value).cents(), c.cents) << c.value;

    // Every half cent typed in the range of club amounts, both signs.
    for (qint64 cents = 0; cents < 500000; ++cents) {
        const double half = (double(cents) + 0.5) / 100.0;
        ASSERT_EQ(Amount::fromDouble(half).cents(), cents + 1) << half;
        ASSERT_EQ(Amount::fromDouble(-half).cents(), -cents - 1) << -half;
    }
}

TEST(AmountFromDouble, WhatIsNoNumberIsZero)
{
    EXPECT_TRUE(Amount::fromDouble(std::numeric_limits<double>::quiet_NaN()).isZero());
    EXPECT_TRUE(Amount::fromDouble(std::numeric_limits<double>::infinity()).isZero());
    EXPECT_TRUE(Amount::fromDouble(1e300).isZero());
}

TEST(AmountFromDouble, ShowsWhatFormatShows)
{
    for (double value = -200; value <= 200; value += 0.00317) {
        const Amount amount = Amount::fromDouble(value);
        ASSERT_EQ(amount.toText(), conv::Format(value, "#,##0.00")) << value;
        ASSERT_EQ(amount.toPlainText(), conv::Format(value, "0.00")) << value;
    }
}

TEST(AmountToDouble, IsTheNearestDoubleAndComesBackUnchanged)
{
    EXPECT_EQ(ct(123).toDouble(), 1.23);
    EXPECT_EQ(ct(-5).toDouble(), -0.05);
    EXPECT_EQ(ct(10).toDouble(), 0.1);
    EXPECT_EQ(ct(0).toDouble(), 0.0);
    for (qint64 cents = -300000; cents <= 300000; ++cents)
        ASSERT_EQ(Amount::fromDouble(ct(cents).toDouble()).cents(), cents);
}

TEST(AmountFromDouble, DoublesRoundHalfACentAwayFromZero)
{
    EXPECT_EQ(Amount::fromDouble(2.675).toDouble(), 2.68);
    EXPECT_EQ(Amount::fromDouble(-2.675).toDouble(), -2.68);
    EXPECT_EQ(Amount::fromDouble(0.1 + 0.2).toDouble(), 0.3);
}

// ---------------------------------------------------------------------------------------------------------------
// German text

TEST(AmountText, ReadsGermanAmounts)
{
    struct Case
    {
        const char *text;
        qint64 cents;
    };
    const Case cases[] = {
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"-12,5", -1250},
        {"12", 1200},
        {"0", 0},
        {"-0,00", 0},
        {"+7,01", 701},
        {",5", 50},
        {"-,05", -5},
        {"12,", 1200},
        {"1.234", 123400}, // thousands, not a decimal point
        {"12.345.678,90", 1234567890},
        {"  -1.234,56  ", -123456},
        {"- 3,20", -320},
        {"1.234,56 €", 123456},
        {"-1.234,56 €", -123456},
        {"€ 5,00", 500},
        {"12,500", 1250}, // surplus decimals that are zeros
    };
    for (const Case &c : cases) {
        const std::optional<Amount> amount = Amount::fromText(QString::fromUtf8(c.text));
        ASSERT_TRUE(amount.has_value()) << c.text;
        EXPECT_EQ(amount->cents(), c.cents) << c.text;
    }
}

TEST(AmountText, RefusesWhatIsNoAmount)
{
    const char *texts[] = {
        "",
        " ",
        "-",
        ",",
        "abc",
        "12a",
        "1,2a",
        "1.5",
        "1.23",
        "1.2345",
        ".123",
        "1..234",
        "1.234.",
        "1234.567",
        "1.23,4",
        "12,345",
        "12,3,4",
        "1,2,",
        "--5",
        "+-5",
        "1 234,56",
        "1e3",
        "&H10",
        "0x10",
        "12,-",
        "5 € €",
        "92.233.720.368.547.758,08",
        "99999999999999999999",
    };
    for (const char *text : texts)
        EXPECT_FALSE(Amount::fromText(QString::fromUtf8(text)).has_value()) << '"' << text << '"';
}

// What is read must come back from a double column as it was typed: beyond fifteen digits of cents the column
// would hold another amount (99999999999999,99 came back as 100000000000000,00), so such text is refused.
TEST(AmountText, ReadsOnlyWhatADoubleColumnGivesBack)
{
    struct Case
    {
        const char *text;
        std::optional<qint64> cents; // nothing: refused
    };
    const Case cases[] = {
        {"9.999.999.999.999,99", Amount::maxCents},
        {"-9.999.999.999.999,99", -Amount::maxCents},
        {"9999999999999,99", Amount::maxCents},
        {"9.999.999.999.999,99000", Amount::maxCents},
        {"-9.999.999.999.999,98 €", -Amount::maxCents + 1},
        {"9.999.999.999.999", Amount::maxCents - 99},
        {"1,000000000000000000000000", 100},
        {"-0,00000000000000000000", 0},
        {"10.000.000.000.000,00", std::nullopt},
        {"-10.000.000.000.000,00", std::nullopt},
        {"10000000000000", std::nullopt},
        {"99999999999999,99", std::nullopt},
        {"-99999999999999,99", std::nullopt},
        {"999999999999999,99", std::nullopt},
        {"92.233.720.368.547.758,07", std::nullopt},
        {"-92.233.720.368.547.758,07", std::nullopt},
        {"9.999.999.999.999,991", std::nullopt},
        {"0,0000000000000000000001", std::nullopt},
        {"-0,001", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Amount> amount = Amount::fromText(QString::fromUtf8(c.text));
        ASSERT_EQ(amount.has_value(), c.cents.has_value());
        if (!amount)
            continue;
        EXPECT_EQ(amount->cents(), *c.cents);
        EXPECT_EQ(Amount::fromDouble(amount->toDouble()), *amount);
        EXPECT_EQ(Amount::fromText(amount->toText()), amount);
    }
}

TEST(AmountFromTypedText, ReadsTheLastTwoDigitsAsCentsWithTheCommercialComma)
{
    struct Case
    {
        const char *typed;
        bool commercialComma;
        std::optional<qint64> cents;
    };
    const Case cases[] = {
        {"1234", false, 123400},
        {"12,5", false, 1250},
        {"", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"", true, 0},
        {"7", true, 7},
        {"45", true, 45},
        {",5", true, 50},
        {"5,", true, 500},
        {"1234", true, 1234},
        {"1234,5", true, 123450},
        {"100000", true, 100000},
        {"1234567", true, 1234567},
        {"-1234", true, -1234},
        {"-5", true, -5},
        {" 12 ", true, 12},
        {"1,2,3", true, std::nullopt},
        {"12a4", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.commercialComma ? " (commercial comma)" : ""));
        const std::optional<Amount> amount = Amount::fromTypedText(QString::fromUtf8(c.typed), c.commercialComma);
        ASSERT_EQ(amount.has_value(), c.cents.has_value());
        if (amount) {
            EXPECT_EQ(amount->cents(), *c.cents);
        }
    }
}

TEST(AmountText, WritesGermanAmounts)
{
    struct Case
    {
        qint64 cents;
        const char *grouped;
        const char *plain;
    };
    const Case cases[] = {
        {123456, "1.234,56", "1234,56"},
        {-123456, "-1.234,56", "-1234,56"},
        {0, "0,00", "0,00"},
        {1, "0,01", "0,01"},
        {-1, "-0,01", "-0,01"},
        {-50, "-0,50", "-0,50"},
        {100000, "1.000,00", "1000,00"},
        {99999, "999,99", "999,99"},
        {123456789012, "1.234.567.890,12", "1234567890,12"},
        {std::numeric_limits<qint64>::max(), "92.233.720.368.547.758,07", "92233720368547758,07"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ct(c.cents).toText().toStdString(), c.grouped) << c.cents;
        EXPECT_EQ(ct(c.cents).toPlainText().toStdString(), c.plain) << c.cents;
        EXPECT_EQ(ct(c.cents).toText(), conv::FormatCents(c.cents, "#,##0.00"));
    }
    EXPECT_EQ(ct(123456).format("Currency"), QString::fromUtf8("1.234,56 €"));
    EXPECT_EQ(ct(-150).format("0.00 \"S\";0.00 \"H\""), "1,50 H");
}

TEST(AmountText, BothFormsReadBack)
{
    for (qint64 cents = -1000000; cents <= 1000000; cents += 37) {
        ASSERT_EQ(Amount::fromText(ct(cents).toText()), ct(cents)) << cents;
        ASSERT_EQ(Amount::fromText(ct(cents).toPlainText()), ct(cents)) << cents;
    }
}

TEST(AmountBankCents, WholeCentsZeroFilledWithoutSign)
{
    struct Case
    {
        qint64 cents;
        int width;
        const char *expected;
    };
    const Case cases[] = {
        {123456, 11, "00000123456"},
        {0, 11, "00000000000"},
        {5, 0, "5"},
        {12345678901, 11, "12345678901"},
        {123456789012, 11, ""}, // wider than the field
        {-5, 11, ""},           // a bank file holds no negative amount
        {-5, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ct(c.cents).bankCents(c.width).toStdString(), c.expected) << c.cents << " in " << c.width;
}

// ---------------------------------------------------------------------------------------------------------------
// Arithmetic

TEST(AmountArithmetic, SumsThatDoublesGetWrong)
{
    EXPECT_NE(0.1 + 0.2, 0.3); // what the type is for
    EXPECT_EQ(Amount::fromDouble(0.1) + Amount::fromDouble(0.2), Amount::fromDouble(0.3));

    Amount tenDimes;
    double tenDimesAsDouble = 0;
    for (int i = 0; i < 10; ++i) {
        tenDimes += Amount::fromDouble(0.1);
        tenDimesAsDouble += 0.1;
    }
    EXPECT_NE(tenDimesAsDouble, 1.0);
    EXPECT_EQ(tenDimes, ct(100));

    // A paid invoice: positions less payments is exactly nothing.
    const Amount positions = Amount::fromDouble(19.99) + Amount::fromDouble(0.01) + Amount::fromDouble(1.1);
    const Amount payments = Amount::fromDouble(10.55) + Amount::fromDouble(10.55);
    EXPECT_TRUE((positions - payments).isZero());
    EXPECT_EQ((positions - payments).toText(), "0,00");

    Amount many;
    for (int i = 0; i < 100000; ++i)
        many += ct(1);
    EXPECT_EQ(many, ct(100000));
}

TEST(AmountArithmetic, SignsCountsAndComparisons)
{
    const Amount a = ct(1250);
    EXPECT_EQ(-a, ct(-1250));
    EXPECT_EQ(a - ct(2000), ct(-750));
    EXPECT_EQ(a * 3, ct(3750));
    EXPECT_EQ(4 * a, ct(5000));
    EXPECT_EQ(a * qint64(-2), ct(-2500));
    Amount b = a;
    b *= 0;
    EXPECT_TRUE(b.isZero());
    b -= a;
    EXPECT_EQ(b, -a);

    EXPECT_EQ(ct(-5).abs(), ct(5));
    EXPECT_EQ(ct(5).abs(), ct(5));
    EXPECT_EQ(ct(-5).sign(), -1);
    EXPECT_EQ(ct(0).sign(), 0);
    EXPECT_EQ(ct(7).sign(), 1);
    EXPECT_TRUE(Amount().isZero());
    EXPECT_FALSE(ct(-1).isZero());

    EXPECT_LT(ct(-1), ct(0));
    EXPECT_LE(ct(3), ct(3));
    EXPECT_GT(ct(100), ct(99));
    EXPECT_EQ(ct(3) <=> ct(4), std::strong_ordering::less);
    EXPECT_EQ(ct(4) <=> ct(4), std::strong_ordering::equal);
    EXPECT_NE(ct(1), ct(-1));

    static_assert(Amount::fromCents(5) + Amount::fromCents(7) == Amount::fromCents(12));
    static_assert(Amount::fromCents(-5).abs().cents() == 5);
}

// ---------------------------------------------------------------------------------------------------------------
// Periods and factors

TEST(AmountInstalment, EachRoundedAndTheLastTakesTheRemainder)
{
    struct Case
    {
        qint64 cents;
        int periods;
        std::vector<qint64> parts;
    };
    const Case cases[] = {
        {10000, 12, {833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 837}},
        {-10000, 3, {-3333, -3333, -3334}},
        {5000, 4, {1250, 1250, 1250, 1250}},
        {1001, 2, {501, 500}},
        {6, 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
        {4711, 1, {4711}},
    };
    for (const Case &c : cases) {
        std::vector<qint64> parts;
        for (int i = 0; i < c.periods; ++i)
            parts.push_back(ct(c.cents).instalment(i, c.periods).cents());
        EXPECT_EQ(parts, c.parts) << c.cents << " in " << c.periods;
    }
    EXPECT_EQ(ct(100).instalment(2, 2).cents(), 0);
    EXPECT_EQ(ct(100).instalment(-1, 2).cents(), 0);

    // Worked out one by one, the instalments always add up to the amount and never change sign.
    for (qint64 cents = -3000; cents <= 3000; cents += 7) {
        for (int periods : {1, 2, 4, 12}) {
            Amount sum;
            for (int i = 0; i < periods; ++i) {
                const Amount part = ct(cents).instalment(i, periods);
                ASSERT_GE(part.cents() * (cents < 0 ? -1 : 1), 0) << cents << "/" << periods << " part " << i;
                sum += part;
            }
            ASSERT_EQ(sum, ct(cents)) << cents << "/" << periods;
        }
    }
}

TEST(AmountSplit, PartsAddUpAndTheFirstCarryTheExtraCents)
{
    struct Case
    {
        qint64 cents;
        int periods;
        std::vector<qint64> parts;
    };
    const Case cases[] = {
        {10000, 3, {3334, 3333, 3333}},
        {-10000, 3, {-3334, -3333, -3333}},
        {1, 12, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-1, 12, {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1001, 4, {251, 250, 250, 250}},
        {1003, 4, {251, 251, 251, 250}},
        {12000, 12, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {0, 4, {0, 0, 0, 0}},
        {4711, 1, {4711}},
        {4711, 0, {}},
        {4711, -2, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(centsOf(ct(c.cents).split(c.periods)), c.parts) << c.cents << " in " << c.periods;

    for (qint64 cents = -2500; cents <= 2500; ++cents) {
        for (int periods : {1, 2, 3, 4, 6, 7, 12, 13}) {
            const std::vector<Amount> parts = ct(cents).split(periods);
            ASSERT_EQ(int(parts.size()), periods);
            ASSERT_EQ(std::accumulate(parts.begin(), parts.end(), Amount()), ct(cents)) << cents << "/" << periods;
            // At most one cent apart, the larger (in magnitude) first.
            for (size_t i = 1; i < parts.size(); ++i) {
                const qint64 step = parts[i - 1].abs().cents() - parts[i].abs().cents();
                ASSERT_TRUE(step == 0 || step == 1) << cents << "/" << periods << " part " << i;
            }
            ASSERT_LE(parts.front().abs().cents() - parts.back().abs().cents(), 1);
        }
    }
}

TEST(AmountFactor, RoundsTheExactProductHalfAwayFromZero)
{
    struct Case
    {
        qint64 cents;
        double factor;
        qint64 expected;
    };
    const Case cases[] = {
        {5, 0.19, 1},      // 0,0095
        {50, 0.19, 10},    // 0,095
        {1999, 0.19, 380}, // 3,7981
        {-5, 0.19, -1},
        {10, 1.15, 12}, // 1.15 is stored as 1.1499999…: 11,5 ct, not 11,499…
        {-10, 1.15, -12},
        {150, 0.07, 11}, // 10,5 ct
        {1000, 0.1 + 0.2, 300},
        {333, 1.0 / 3, 111},
        {1, 0.5, 1},
        {-1, 0.5, -1},
        {3, 0.5, 2},
        {100, -0.5, -50},
        {100, 0, 0},
        {100, 1e-20, 0},
        {1, 1e6, 1000000},
        {123456789012345, 1.5, 185185183518518}, // 185185183518517,5
        {1000000000000000000, 0.01, 10000000000000000},
        {100, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ct(c.cents).times(c.factor).cents(), c.expected) << c.cents << " x " << c.factor;
}

TEST(AmountFactor, PercentagesAsTheyAreTyped)
{
    struct Case
    {
        qint64 cents;
        double rate;
        qint64 expected;
    };
    const Case cases[] = {
        {5, 19, 1},
        {1999, 19, 380},
        {10000, 7, 700},
        {250, 2.5, 6},
        {-250, 2.5, -6},
        {50, 1, 1},
        {10, 115, 12},
        {12345, 100, 12345},
        {12345, 0, 0},
        {4711, 16.5, 777},
        // 3,75 at 9,2 % is 34,5 ct; in doubles 375 × 9.2 / 100 is 34.49999999999999.
        {375, 9.2, 35},
        {750, 17.4, 131},
        {-750, 17.4, -131},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ct(c.cents).percent(c.rate).cents(), c.expected) << c.cents << " at " << c.rate << " %";
}

// A receipt states the amount in words: one word below a million, "ein" in front of a unit and of "und", "eins"
// only inside a larger number that is no unit's count, the cents only when there are any.
TEST(AmountInWords, WritesGermanNumberWords)
{
    const struct
    {
        qint64 cents;
        const char *words;
    } cases[] = {
        {0, "null Euro"},
        {100, "ein Euro"},
        {1, "null Euro und ein Cent"},
        {1100, "elf Euro"},
        {1600, "sechzehn Euro"},
        {1700, "siebzehn Euro"},
        {2100, "einundzwanzig Euro"},
        {3000, "dreißig Euro"},
        {10000, "einhundert Euro"},
        {10100, "einhundertein Euro"},
        {11600, "einhundertsechzehn Euro"},
        {100000, "eintausend Euro"},
        {100100, "eintausendein Euro"},
        {2500050, "fünfundzwanzigtausend Euro und fünfzig Cent"},
        {99999999, "neunhundertneunundneunzigtausendneunhundertneunundneunzig Euro und neunundneunzig Cent"},
        {100000000, "eine Million Euro"},
        {200000100, "zwei Millionen ein Euro"},
        {10100000000, "einhunderteine Millionen Euro"},
        {-12345, "minus einhundertdreiundzwanzig Euro und fünfundvierzig Cent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(money::Amount::fromCents(c.cents).inWords(), QString::fromUtf8(c.words));
    }
}

} // namespace
