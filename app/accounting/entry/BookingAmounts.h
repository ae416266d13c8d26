#pragma once
// How a typed amount becomes the three amounts of a booking. The account's side carries the gross amount, the contra
// side the net amount and the tax account the tax, which the key splits by the accounting's one tax rule: a key
// "v.H." adds its tax to the typed amount (the typed amount is net), any other key finds its tax in it (the typed
// amount is gross). So a booking always balances in whole cents, and a stored booking shows again the amount that
// was typed.

#include "fibu/masterdata/TaxSplit.h"

class clsFIBUSTEUERSAETZEItem;

namespace accounting::entry {

// The booking's amounts for the typed amount under the tax key (none: no tax).
fibu::TaxSplit amountsOfTyped(money::Amount typed, const clsFIBUSTEUERSAETZEItem *key);
// What was typed for a stored booking with those gross and net amounts under the key.
money::Amount typedOfStored(money::Amount gross, money::Amount net, const clsFIBUSTEUERSAETZEItem *key);

} // namespace accounting::entry
