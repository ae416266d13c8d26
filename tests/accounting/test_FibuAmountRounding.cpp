// Commercial rounding of amounts: halves away from zero on both sides, on the decimal digits the value shows, and
// negative places for tens and hundreds; an impossible number of places leaves the value as it is.
#include "fibu/masterdata/AmountRounding.h"

#include <gtest/gtest.h>
#include <limits>

TEST(FibuAmountRounding, DoublesRoundHalfAwayFromZeroOnTheirDecimalDigits)
{
    const struct
    {
        double value;
        int places;
        double expected;
    } cases[] = {
        {1249.99, -2, 1200}, {1250, -2, 1300},      {-1250, -2, -1300}, {-1249.99, -2, -1200},
        {49.99, -2, 0},      {50, -2, 100},         {0, -2, 0},         {0.5, 0, 1},
        {-0.5, 0, -1},       {1.005, 2, 1.01},      {-1.005, 2, -1.01}, {2.675, 2, 2.68},
        {1234.56, -2, 1200}, {1234.5, 0, 1235},     {12.345, 1, 12.3},  {999999.5, 0, 1000000},
        {1e20, -2, 1e20},    {123.456, 5, 123.456}, {7, -3, 0},         {500, -3, 1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fibu::BetragRunden(c.value, c.places), c.expected) << c.value << " auf " << c.places;
}

TEST(FibuAmountRounding, PlacesOutsideTheTableOrNoNumberLeaveTheValue)
{
    EXPECT_EQ(fibu::BetragRunden(1249.99, 29), 1249.99);
    EXPECT_EQ(fibu::BetragRunden(1249.99, -29), 1249.99);
    const double infinite = std::numeric_limits<double>::infinity();
    EXPECT_EQ(fibu::BetragRunden(infinite, 0), infinite);
}

TEST(FibuAmountRounding, AmountsRoundToHundredsAndKeepTheirCents)
{
    const struct
    {
        qint64 cents;
        int places;
        qint64 expected;
    } cases[] = {
        {124999, -2, 120000}, {125000, -2, 130000}, {-125000, -2, -130000}, {4999, -2, 0},
        {123456, -2, 120000}, {123456, 2, 123456},  {123456, 1, 123460},    {123449, 0, 123400},
        {-50, 0, -100},       {0, -2, 0},           {99, -20, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fibu::BetragRunden(money::Amount::fromCents(c.cents), c.places).cents(), c.expected)
            << c.cents << " auf " << c.places;
}
