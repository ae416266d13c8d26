#pragma once
// Amounts are doubles as the tables store them; every amount that is compared, printed in a bank file or carried
// into another booking is computed in whole cents, so that control sums match and a settled account is 0.00.

#include <QtGlobal>

namespace money {

// The amount in whole cents, half a cent rounded away from zero as printed amounts are.
qint64 toCents(double amount);
double fromCents(qint64 cents);
// The amount rounded to whole cents.
inline double rounded(double amount)
{
    return fromCents(toCents(amount));
}

} // namespace money
