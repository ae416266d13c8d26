#pragma once
// The values of a fixed asset that follow from its start values and its movements: cost and depreciation at the end
// of the year, the book values at both ends, and the first-year amount of a straight-line asset. The register's
// dialog shows them, and every save and the depreciation run store them, so that what is stored never lags behind
// the movements.

#include "platform/Amount.h"

class clsFIBUANLAGENItem;

namespace accounting::assets {

struct YearEndValues
{
    money::Amount kosten0101, zugaenge, abgaenge, kosten3112;
    money::Amount afa0101, afaZugaenge, afaAbgaenge, afa3112;
    money::Amount buchwert0101, buchwert3112;
};

// From the asset's start values and every movement it holds, stored or not.
YearEndValues yearEndValues(clsFIBUANLAGENItem &asset);

// Writes the year-end values and the book values into the asset; a straight-line asset with a rate also gets its
// first-year amount (rate of the price, or of the book value once switched from declining balance, for its months).
void storeYearEndValues(clsFIBUANLAGENItem &asset);

} // namespace accounting::assets
