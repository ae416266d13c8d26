/*
 * Gives the sample fiscal year two accounts and three assets and saves pictures of the asset
 * window and its dialogs. The filling must come first, because the dialogs open the asset at
 * position 1. Without an accounting root or a year nothing is shown. The details and the new
 * addition are opened for editing and cancelled after their pictures.
 */
#include "AssetGallery.h"

#include "GalleryShot.h"
#include "SampleAccounting.h"

#include "accounting/assets/AssetValues.h"
#include "accounting/assets/conFIBUANLAGEN.h"
#include "accounting/assets/fFIBUAnlagenDetails.h"
#include "accounting/assets/fFIBUAnlagenFortschreibung.h"
#include "accounting/assets/fFIBUAnlagenZuAbgang.h"
#include "accounting/assets/fFIBUAnlagenZuAbgangGrid.h"
#include "accounts/cashbook/CashAccounting.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/BasicConversions.h"

namespace {

// The accounts the assets book on and three assets of two balance-sheet items, where the year has none yet.
void fillSampleAssets(clsFIBUBUCHUNGSJAHRItem &year)
{
    // Both accounts are entered in every asset below, 420 as balance-sheet account and 4830 as
    // profit-and-loss account, so they are made before the assets.
    for (const auto &[nr, name] :
         {std::pair{420, "Betriebs- und Geschäftsausstattung"}, std::pair{4830, "Abschreibungen auf Sachanlagen"}}) {
        if (!year.KontoNichtVorhanden(nr))
            continue;
        const auto account = year.Kontenrahmen()->Add(pattern::StatusNew);
        account->setNR(nr);
        account->setNAME(QString::fromUtf8(name));
        account->Apply();
    }
    // One existing asset is enough to leave the year's assets as they are; the two accounts above
    // are checked separately and may still have been added.
    if (year.Anlagen()->CountAll() > 0)
        return;
    const struct
    {
        qint32 nr;
        const char *name, *item, *method;
        int month;
        double price;
        qint32 life;
    } assets[] = {{1, "Rasenmäher", "Betriebs- und Geschäftsausstattung", "linear", 7, 12000, 5},
                  {2, "Vereinsbus", "Fahrzeuge", "degressiv", 3, 30000, 6},
                  {3, "Beamer", "Betriebs- und Geschäftsausstattung", "linear", 2, 900, 3}};
    for (const auto &a : assets) {
        const auto asset = year.Anlagen()->Add(pattern::StatusNew);
        asset->setINVENTARNUMMER(a.nr);
        asset->setBEZEICHNUNG(QString::fromUtf8(a.name));
        asset->setBILANZPOSTEN(QString::fromUtf8(a.item));
        asset->setBILANZKONTO(420);
        asset->setGUVKONTO(4830);
        asset->setAFA_METHODE(QLatin1String(a.method));
        asset->setNUTZUNGSDAUER(a.life);
        // The rate is 100 divided by the useful life, capped at 100 for linear and at 20 for the
        // other method. The mower gets 100 / 5 = 20, the projector 33.3 and the bus 100 / 6 =
        // 16.7, just below its cap; a life of four years would be cut from 25 to 20.
        asset->setAFA_SATZ(std::min(100.0 / a.life, QLatin1String(a.method) == QLatin1String("linear") ? 100.0 : 20.0));
        // Counts the months of the first year including the month of purchase: July gives 13 - 7 =
        // 6, March 10 and February 11.
        asset->setAFA_EJ_MONATE(13 - a.month);
        asset->setABSCHREIBUNGSART(2);
        asset->setANSCHAFFUNG_AM(conv::dateTime(QDate(year.JAHR(), a.month, 1)));
        asset->setANSCHAFFUNG_PREIS(a.price);
        asset->setKZSCHONGEBUCHT(true);
        // The purchase is also entered as the asset's first addition. Date and name are read back
        // from the asset, so they must have been set before this point.
        const auto addition = asset->Zugaenge()->Add(pattern::StatusNew);
        addition->setART(clsFIBUANLAGENZUABGAENGEItem::Zugang);
        addition->setDATUM(asset->ANSCHAFFUNG_AM());
        addition->setBETRAG(a.price);
        addition->setGRUND(QStringLiteral("Neuanlage von ") + asset->BEZEICHNUNG());
        // Runs once price, rate, months and addition are set, and before Apply, so that the stored
        // values are saved with the asset.
        accounting::assets::storeYearEndValues(*asset);
        asset->Apply();
    }
}

} // namespace

void saveAssetScreens(QWidget *frame, const QString &folder)
{
    using namespace accounting::assets;
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const auto year = root ? sampleAccountingYear(*root) : nullptr;
    if (!year)
        return;
    fillSampleAssets(*year);

    conFIBUANLAGEN window(frame);
    window.setParentObj(year->Anlagen());
    window.resize(1000, 520);
    gallery::saveShot(window, folder, "anlagen.png");

    fFIBUAnlagenDetails dialog(frame);
    dialog.setReadOnly(false);
    dialog.setParentObj(year->Anlagen()->Item(1));
    gallery::saveShot(dialog, folder, "anlage.png");
    dialog.XX_Abbrechen();

    // A fresh addition on the first asset, there only to fill the dialog; it is not applied here,
    // and the dialog is cancelled before the list of additions is opened.
    const auto movement = year->Anlagen()->Item(1)->Zugaenge()->Add(pattern::StatusNew);
    movement->setART(clsFIBUANLAGENZUABGAENGEItem::Zugang);
    fFIBUAnlagenZuAbgang addition(frame);
    addition.setReadOnly(false);
    addition.setParentObj(movement, true);
    gallery::saveShot(addition, folder, "anlage-zugang.png");
    addition.XX_Abbrechen();

    fFIBUAnlagenZuAbgangGrid additions(frame);
    additions.setParentObj(year->Anlagen()->Item(1)->Zugaenge(), true);
    additions.setTyp(clsFIBUANLAGENZUABGAENGEItem::Zugang);
    gallery::saveShot(additions, folder, "anlage-zugaenge.png");

    fFIBUAnlagenFortschreibung run(frame);
    run.setParentObj(year->Stapel(true, 3));
    gallery::saveShot(run, folder, "anlagen-fortschreibung.png");
}
