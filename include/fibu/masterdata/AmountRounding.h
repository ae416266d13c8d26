#pragma once
// The commercial rounding of an amount to a number of decimal places, as the budget proposal rounds last year's
// figures to whole hundreds.

#include "platform/Amount.h"

namespace fibu {

// The amount rounded half away from zero to `places` decimal places: 2 keeps the cents, 0 whole euros, -2 whole
// hundreds (1.249,99 is 1.200, 1.250 is 1.300, -1.250 is -1.300). Worked out exactly in cents. Places from 2 to 28
// leave the amount as it is; places outside -28 to 28, and a result no amount can hold, give the amount unchanged.
money::Amount roundAmount(money::Amount amount, int places);

} // namespace fibu
