#pragma once
// The master-data club (client 3001, year 2026) with the accounts a fixed asset books on: 420 office equipment and
// 4830 depreciation, and a helper that types an asset into its dialog.

#include "MasterDataFixture.h"

#include "accounting/assets/fFIBUAnlagenDetails.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"

class AssetFixture : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        yearRow(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) "
                               "VALUES (?, ?, ?, 0, 0, 0)"),
                {{15, 420, QStringLiteral("Betriebs- und Geschäftsausstattung")},
                 {16, 4830, QStringLiteral("Abschreibungen auf Sachanlagen")}});
        assets = year->Anlagen();
    }

    struct Typed
    {
        const char *nr, *name, *posten, *bought, *price, *life, *method, *months;
    };
    static void typeAsset(accounting::assets::fFIBUAnlagenDetails &dialog, const Typed &a)
    {
        const auto &f = dialog.fields();
        f.txtINVENTARNUMMER->setText(QLatin1String(a.nr));
        f.txtBEZEICHNUNG->setText(QString::fromUtf8(a.name));
        f.txtBILANZPOSTEN->setText(QString::fromUtf8(a.posten));
        f.txtBILANZKONTO->setText(QStringLiteral("420"));
        f.txtGUVKONTO->setText(QStringLiteral("4830"));
        f.txtANSCHAFFUNG_AM->setText(QLatin1String(a.bought));
        f.txtANSCHAFFUNG_PREIS->setText(QLatin1String(a.price));
        f.cboAFAMETHODE->setText(QLatin1String(a.method));
        f.txtNUTZUNGSDAUER->setText(QLatin1String(a.life));
        dialog.XX_SatzAusNutzungsdauer();
        f.txtAFA_EJ_MONATE->setText(QLatin1String(a.months));
    }

    // A new asset of the register in its dialog; the dialog is the caller's.
    std::shared_ptr<clsFIBUANLAGENItem> newAsset(accounting::assets::fFIBUAnlagenDetails &dialog)
    {
        auto asset = assets->Add(pattern::StatusNew);
        dialog.setReadOnly(false);
        dialog.setParentObj(asset);
        return asset;
    }

    std::shared_ptr<clsFIBUANLAGEN> assets;
};
