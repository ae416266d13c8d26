#pragma once
// The one split of an amount into gross, net and tax under a tax rate, which every writer of bookings uses: the
// booking entry (its templates too), the cash-book transfer and the import of older data. A tax key's ART only
// says which amount the user typed: "v.H." the net (the tax comes on top), any other the gross (the tax is
// contained). Money that moved, as a cash box's, is always the gross. Either way the tax is the rate of the net
// amount to the cent, so one key never books two rules.

#include "platform/Amount.h"

namespace fibu {

struct TaxSplit
{
    money::Amount gross, net, tax;
};

// From a net amount: tax = net × rate / 100, gross = net + tax. From a gross amount: tax = gross × rate / (100 +
// rate), net = gross − tax. The rate in percent is taken as an exact decimal of four places; the tax is rounded to
// the cent half away from zero, so a refund splits as the charge with its signs turned. A rate of 0, or one no tax
// can have (not finite, beyond ±1000 %), gives no tax.
TaxSplit splitNet(money::Amount net, double rate);
TaxSplit splitGross(money::Amount gross, double rate);

} // namespace fibu
