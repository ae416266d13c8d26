#include "AssetReports.h"

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "spooler/clsDruckspooler.h"

#include <algorithm>

namespace accreports {

namespace {

// The room between a row's balance-sheet item at 2.5 cm and its first amount, right at 6.0 cm, holds ten characters
// of Courier at 8 points before an amount of a million; the card's own master data name the asset in full.
constexpr int cardItemRoom = 10;

void cardHeader(AccountingReport &report, const clsFIBUANLAGENItem &asset)
{
    assetTitleRows(report, QStringLiteral("ANLAGENKARTEIBLATT"), 16, 20);
    report.headerBlank();
    report.headerBlank();
    const std::pair<QString, QString> master[] = {
        {QStringLiteral("Inventarnummer:"), QString::number(asset.INVENTARNUMMER())},
        {QStringLiteral("Bezeichnung:"), asset.BEZEICHNUNG()},
        {QStringLiteral("Angeschafft am:"), shortDate(asset.ANSCHAFFUNG_AM())},
        {QStringLiteral("Nutzungsdauer:"), number3(asset.NUTZUNGSDAUER()) + QStringLiteral(" Jahre")},
        {QStringLiteral("AfA:"), plainNumber(asset.AFA_SATZ()) + QStringLiteral(" %")},
        {QStringLiteral("AfA-Methode:"), asset.AFA_METHODE()}};
    for (const auto &[caption, value] : master) {
        report.headerText(caption, -1, 8, true, false);
        report.headerText(value, 6, 8, true, true);
    }
    report.headerBlank();
    report.headerBlank();
    struct Heading
    {
        const char *lines[3];
        float x;
        Align align;
    };
    const Heading headings[] = {{{"Jahr", "", ""}, -1, Left},
                                {{"Bilanz-", "posten", ""}, 2.5f, Left},
                                {{"Gesamte", "Anschaffungs-", "kosten 01.01."}, 6.0f, Right},
                                {{"Zugänge", "+", ""}, 8.0f, Right},
                                {{"Abgänge", "./.", ""}, 10.0f, Right},
                                {{"Abschreibungen", "kumuliert", ""}, 12.5f, Right},
                                {{"Buchwert", "31.12", "Abschlussjahr"}, 15.0f, Right},
                                {{"Buchwert", "31.12", "Vorjahr"}, 17.5f, Right},
                                {{"Abschrei-", "bungen", "Abschlussjahr"}, 20.0f, Right}};
    for (int line = 0; line < 3; ++line) {
        for (const Heading &heading : headings)
            if (*heading.lines[line])
                report.headerText(QString::fromUtf8(heading.lines[line]), heading.x, 8, true, false, heading.align);
        report.headerBlank();
    }
    for (float x : {6.0f, 8.0f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f})
        report.headerText(QStringLiteral("€"), x, 8, true, false, Right);
    report.headerBlank();
    report.headerRule(1.5f, 20.0f);
    report.headerBlank();
}

} // namespace

bool Karteiblatt(const AccountingClub &club, clsFIBUANLAGENItem &asset)
{
    AccountingReport report(club, QStringLiteral("Karteiblatt"));
    if (!report.open({prnDINA4Hoch, 1.5f, 1, 1, QStringLiteral("Karteiblatt ") + asset.BEZEICHNUNG(), false, 0}))
        return false;
    cardHeader(report, asset);
    const auto years = report.client()->Buchungsjahre();
    std::vector<std::shared_ptr<clsFIBUBUCHUNGSJAHRItem>> ascending;
    for (int position = 1; years && position <= years->CountAll(); ++position)
        ascending.push_back(years->Item(position));
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const auto &a, const auto &b) { return a->JAHR() < b->JAHR(); });
    std::vector<double> bookValues;
    for (const auto &year : ascending) {
        const auto assets = year->Anlagen();
        const qint32 position = assets ? assets->GetPosByValue(QString::number(asset.INVENTARNUMMER()),
                                                               clsFIBUANLAGENItem::Prop::INVENTARNUMMER, true)
                                       : 0;
        if (position <= 0)
            continue;
        const auto held = assets->Item(position);
        report.field(QString::number(year->JAHR()), -1);
        report.field(shortened(held->BILANZPOSTEN(), cardItemRoom, cardItemRoom - 3), 2.5f);
        report.field(amountText(held->ANSCHAFFUNGSKOSTEN0101()), 6.0f, Right);
        report.field(amountText(held->Zugaenge()->Summe()), 8.0f, Right);
        report.field(amountText(held->Abgaenge()->Summe()), 10.0f, Right);
        report.field(amountText(held->AFA3112()), 12.5f, Right);
        report.field(amountText(held->BUCHWERT3112()), 15.0f, Right);
        if (!bookValues.empty() && bookValues.back() > 0)
            report.field(amountText(bookValues.back()), 17.5f, Right);
        bookValues.push_back(held->BUCHWERT3112());
        report.field(amountText(held->AFA_EJ_BETRAG()), 20.0f, Right);
        report.rowEnd();
    }
    return report.complete();
}

bool printKarteiblaetter(const AccountingClub &club, const std::vector<std::shared_ptr<clsFIBUANLAGENItem>> &assets)
{
    club.Drucker.Clear();
    bool complete = true;
    for (const auto &asset : assets)
        if (asset)
            complete = Karteiblatt(club, *asset) && complete;
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
