#include "accounting/assets/AssetRun.h"

#include "accounting/assets/AssetValues.h"
#include "accounting/assets/fFIBUAnlagenFortschreibung.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/members/clsHISTORY.h"

namespace accounting::assets {

void hinweis(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

namespace {

// Each asset stores what its start values and movements, now with the run's depreciation, add up to. An asset its
// checks refuse keeps its stored values, after the first message was shown.
void storeAllYearEndValues(clsFIBUANLAGEN &assets)
{
    for (int position = 1; position <= assets.CountAll(); ++position) {
        const auto asset = assets.Item(position);
        storeYearEndValues(*asset);
        if (const ValCollectionPtr refused = asset->Validate(); !refused->isEmpty()) {
            hinweis(refused->first().Beschreibung);
            asset->GetOldValues();
            continue;
        }
        clsHISTORY history;
        asset->Apply(&history);
    }
}

} // namespace

bool Fortschreibung(QWidget *parent)
{
    const auto year = masterdata::currentYear();
    if (!year)
        return false;
    {
        fFIBUAnlagenFortschreibung dialog(parent);
        dialog.setParentObj(year->Stapel(true, 3));
        platform::ShowModal(dialog);
        if (dialog.Cancel())
            return false;
    }
    shell::ErrorOperation operation;
    year->Reload_Anlagenbuchhaltung();
    storeAllYearEndValues(*year->Anlagen());
    return true;
}

bool NextBJVorhanden(qint32 jahr)
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    const auto years = client ? client->Buchungsjahre() : nullptr;
    return years && years->GetPosByValue(QString::number(jahr + 1), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true) > 0;
}

void InsNaechsteBJ(QWidget *)
{
    const auto year = masterdata::currentYear();
    if (!year)
        return;
    if (platform::MsgBox(QStringLiteral("Sollen die fortgeschriebenen Anlagen wirklich ins nächste Jahr übertragen "
                                        "werden?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return;
    if (!NextBJVorhanden(year->JAHR())) {
        hinweis(QStringLiteral("Es existiert kein folgendes Buchungsjahr, bitte legen Sie zuerst das Buchungsjahr ") +
                QString::number(year->JAHR() + 1) + QStringLiteral(" an."));
        return;
    }
    shell::ErrorOperation operation;
    hinweis(year->CopyAnlagenInsJahr(QString::number(year->JAHR() + 1))
                ? QStringLiteral("Das Kopieren der Anlagen war erfolgreich.")
                : QStringLiteral("Beim Kopieren der Anlagen ist ein Fehler aufgetreten, bitte überprüfen Sie das "
                                 "Ereignisprotokoll."));
}

} // namespace accounting::assets
