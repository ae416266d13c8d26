#include "fibu/masterdata/AmountRounding.h"

#include <gtest/gtest.h>
#include <vector>

// Commercial rounding: halves away from zero on both sides, to any number of places down to whole hundreds.
TEST(FibuAmountRounding, RoundsHalvesAwayFromZeroToThePlacesAsked)
{
    struct Case
    {
        qint64 cents;
        int places;
        qint64 rounded;
    };
    const std::vector<Case> cases{
        {124999, -2, 120000}, // 1.249,99 to hundreds: 1.200
        {125000, -2, 130000}, // 1.250: 1.300
        {-125000, -2, -130000},
        {-124999, -2, -120000},
        {0, -2, 0},
        {50, 0, 100}, // 0,50 to whole euros: 1
        {-50, 0, -100},
        {49, 0, 0},
        {12345, 1, 12350}, // 123,45 to tenths: 123,5
        {12344, 1, 12340},
        {-12345, 1, -12350},
        {12345, 2, 12345}, // cents stay
        {12345, 5, 12345},
        {149999, -3, 100000}, // 1.499,99 to thousands: 1.000
        {150000, -3, 200000},
        {12345, 29, 12345}, // places outside -28…28: unchanged
        {12345, -29, 12345},
        {12345, -28, 0},
        {std::numeric_limits<qint64>::max(), -17, std::numeric_limits<qint64>::max()}, // no amount holds the result
    };
    for (const Case &test : cases)
        EXPECT_EQ(fibu::roundAmount(money::Amount::fromCents(test.cents), test.places).cents(), test.rounded)
            << test.cents << " to " << test.places;
}
