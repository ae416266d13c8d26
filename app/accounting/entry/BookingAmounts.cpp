#include "accounting/entry/BookingAmounts.h"

#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"

namespace accounting::entry {

namespace {

bool addsTax(const clsFIBUSTEUERSAETZEItem *key)
{
    return key && key->ART() == QStringLiteral("v.H.");
}

} // namespace

BookingAmounts amountsOfTyped(money::Amount typed, const clsFIBUSTEUERSAETZEItem *key)
{
    if (!key || key->PROZENTSATZ() <= 0)
        return {typed, typed, {}};
    const money::Amount tax = key->SteuerAus(typed);
    if (addsTax(key))
        return {typed + tax, typed, tax};
    return {typed, typed - tax, tax};
}

money::Amount typedOfStored(money::Amount gross, money::Amount net, const clsFIBUSTEUERSAETZEItem *key)
{
    return addsTax(key) ? net : gross;
}

} // namespace accounting::entry
