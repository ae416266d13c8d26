#include "fibu/masterdata/AmountRounding.h"

#include <limits>

namespace fibu {

money::Amount roundAmount(money::Amount amount, int places)
{
    if (places < -28 || places > 28 || places >= 2)
        return amount;
    // One step of the rounding in cents: 10^(2 - places), at most 10^30, which 128 bits hold.
    __int128 step = 1;
    for (int i = places; i < 2; ++i)
        step *= 10;
    const __int128 cents = amount.cents();
    __int128 steps = cents / step;
    const __int128 remainder = cents % step;
    if (2 * (remainder < 0 ? -remainder : remainder) >= step)
        steps += cents < 0 ? -1 : 1;
    const __int128 rounded = steps * step;
    if (rounded > std::numeric_limits<qint64>::max() || rounded < std::numeric_limits<qint64>::min())
        return amount;
    return money::Amount::fromCents(qint64(rounded));
}

} // namespace fibu
