#include "fibu/masterdata/TaxSplit.h"

#include <cmath>

namespace fibu {

namespace {

// The rate as an exact decimal of four places (19 is 190000, 10,7 is 107000): no tax rate has more, and the double
// column gives them back exactly once rounded. 0 for a rate no tax can have.
qint64 rateUnits(double rate)
{
    if (!std::isfinite(rate) || std::fabs(rate) > 1000)
        return 0;
    return std::llround(rate * 10'000);
}

constexpr qint64 hundredPercent = 1'000'000;

// amount × units / divisor in cents, rounded half away from zero.
money::Amount share(money::Amount amount, qint64 units, qint64 divisor)
{
    if (units == 0 || divisor <= 0)
        return money::Amount();
    const __int128 product = __int128(amount.cents()) * units;
    __int128 tax = product / divisor;
    const __int128 remainder = product % divisor;
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        tax += product < 0 ? -1 : 1;
    return money::Amount::fromCents(qint64(tax));
}

} // namespace

TaxSplit splitNet(money::Amount net, double rate)
{
    const money::Amount tax = share(net, rateUnits(rate), hundredPercent);
    return {net + tax, net, tax};
}

TaxSplit splitGross(money::Amount gross, double rate)
{
    const qint64 units = rateUnits(rate);
    const money::Amount tax = share(gross, units, hundredPercent + units);
    return {gross, gross - tax, tax};
}

} // namespace fibu
