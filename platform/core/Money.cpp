#include "platform/Money.h"

#include <cmath>

namespace money {

qint64 toCents(double amount)
{
    // The tiny offset takes amounts such as 0.285, stored as 0.28499999…, to the cent they were typed as.
    const double cents = amount * 100.0;
    return qint64(std::llround(cents + (cents >= 0 ? 1e-7 : -1e-7)));
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

} // namespace money
