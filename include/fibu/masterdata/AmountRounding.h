#pragma once
// Commercial rounding of the accounting's amounts to a number of decimal places: halves go away from zero on both
// sides, and negative places round to tens, hundreds and so on (a budget proposed in whole hundreds, a planned
// amount). The rounding works on the decimal digits the value shows, never on its binary double, so that 1,005 to
// two places is 1,01 although the double 1.005 lies a little below it.

#include "platform/Amount.h"

#include <QtGlobal>

namespace fibu {

// Wert rounded to Stellen decimal places (-28 to 28), computed on its 15 significant decimal digits as the
// accounting's amounts are kept. A Stellen outside that range, or a Wert that is not finite, gives Wert unchanged.
double BetragRunden(double Wert, int Stellen);
// The same on an exact amount. Two or more places leave it as it is; from -16 on down every amount rounds to 0.
money::Amount BetragRunden(money::Amount Wert, int Stellen);

} // namespace fibu
