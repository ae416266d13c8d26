#pragma once
// An amount held in a double, rounded to the cent through Amount, for code that still works with doubles; new code
// works with Amount itself.

#include "platform/Amount.h"

namespace money {

// The amount rounded to whole cents, half a cent away from zero as printed amounts are.
inline double rounded(double amount)
{
    return Amount::fromDouble(amount).toDouble();
}

} // namespace money
