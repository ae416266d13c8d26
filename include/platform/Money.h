#pragma once
// The doubles of the tables as whole cents, for code that keeps its amounts in doubles. They go through Amount, so
// that a double is rounded to the cent in one place only; new code works with Amount itself.

#include "platform/Amount.h"

namespace money {

// The amount in whole cents, half a cent rounded away from zero as printed amounts are.
inline qint64 toCents(double amount)
{
    return Amount::fromDouble(amount).cents();
}
inline double fromCents(qint64 cents)
{
    return Amount::fromCents(cents).toDouble();
}
// The amount rounded to whole cents.
inline double rounded(double amount)
{
    return Amount::fromDouble(amount).toDouble();
}

} // namespace money
