#include "accounting/entry/BookingAmounts.h"

#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"

namespace accounting::entry {

fibu::TaxSplit amountsOfTyped(money::Amount typed, const clsFIBUSTEUERSAETZEItem *key)
{
    if (!key || key->PROZENTSATZ() <= 0)
        return {typed, typed, {}};
    return key->Aufteilung(typed);
}

money::Amount typedOfStored(money::Amount gross, money::Amount net, const clsFIBUSTEUERSAETZEItem *key)
{
    return key && key->TypedIsNet() ? net : gross;
}

} // namespace accounting::entry
