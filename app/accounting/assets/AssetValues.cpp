#include "accounting/assets/AssetValues.h"

#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"

namespace accounting::assets {

namespace {

money::Amount cents(double value)
{
    return money::Amount::fromDouble(value);
}

} // namespace

YearEndValues yearEndValues(clsFIBUANLAGENItem &asset)
{
    YearEndValues v;
    v.kosten0101 = cents(asset.ANSCHAFFUNGSKOSTEN0101());
    v.zugaenge = asset.Zugaenge()->Summe();
    v.abgaenge = asset.Abgaenge()->Summe();
    v.kosten3112 = v.kosten0101 + v.zugaenge - v.abgaenge;
    v.afa0101 = cents(asset.AFA0101());
    v.afaZugaenge = asset.ZugaengeAFA()->Summe();
    v.afaAbgaenge = asset.AbgaengeAFA()->Summe();
    v.afa3112 = v.afa0101 + v.afaZugaenge - v.afaAbgaenge;
    v.buchwert0101 = v.kosten0101 - v.afa0101;
    v.buchwert3112 = v.kosten3112 - v.afa3112;
    return v;
}

void storeYearEndValues(clsFIBUANLAGENItem &asset)
{
    const YearEndValues v = yearEndValues(asset);
    asset.setANSCHAFFUNGSKOSTEN3112(v.kosten3112.toDouble());
    asset.setAFA3112(v.afa3112.toDouble());
    asset.setBUCHWERT0101(v.buchwert0101.toDouble());
    asset.setBUCHWERT3112(v.buchwert3112.toDouble());
    if (asset.AFA_METHODE() != QLatin1String("linear") || asset.AFA_SATZ() == 0)
        return;
    const money::Amount base = asset.KZUMGESTELLT() ? v.buchwert3112 : cents(asset.ANSCHAFFUNG_PREIS());
    // A booked amount is whole cents.
    asset.setAFA_EJ_BETRAG(base.times(asset.AFA_SATZ() / 100.0 * asset.AFA_EJ_MONATE() / 12.0).toDouble());
}

} // namespace accounting::assets
