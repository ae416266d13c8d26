#include "AssetReports.h"

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Clock.h"
#include "spooler/clsDruckspooler.h"

#include <algorithm>
#include <array>
#include <QCollator>

namespace accreports {

namespace {

constexpr std::array<float, 9> amountX{10.0f, 12.0f, 14.0f, 16.0f, 19.0f, 21.0f, 23.0f, 25.0f, 28.0f};
// The 1.5 cm between a row's start and its inventory number hold ten characters of Courier at 8 points; the item
// keeps one of them blank. Its group's subtotal names it in full.
constexpr int scheduleItemRoom = 9;
using Amounts = std::array<money::Amount, 9>;

Amounts amountsOf(clsFIBUANLAGENItem &asset)
{
    const auto cents = [](double value) { return money::Amount::fromDouble(value); };
    return {cents(asset.ANSCHAFFUNGSKOSTEN0101()), asset.Zugaenge()->Summe(), asset.Abgaenge()->Summe(),
            cents(asset.ANSCHAFFUNGSKOSTEN3112()), cents(asset.AFA0101()),    asset.ZugaengeAFA()->Summe(),
            asset.AbgaengeAFA()->Summe(),          cents(asset.AFA3112()),    cents(asset.BUCHWERT3112())};
}

// An amount is printed only when it is not 0.
void amountFields(AccountingReport &report, const Amounts &amounts, bool bold)
{
    for (std::size_t i = 0; i < amounts.size(); ++i)
        if (!amounts[i].isZero())
            report.field(amountText(amounts[i]), amountX[i], Right, 8, bold);
}

void scheduleHeader(AccountingReport &report, const clsFIBUBUCHUNGSJAHRItem &year)
{
    assetTitleRows(report, QStringLiteral("ANLAGENSPIEGEL"), 24, 28);
    report.headerBlank();
    report.headerBlank();
    report.headerText(QStringLiteral("Entwicklung des Anlagenvermögens zu Bruttowerten"), -1, 8, true, true);
    report.headerBlank();
    report.headerBlank();
    // The year's first and last day, which a deviating fiscal year takes from two calendar years.
    const QString start = year.VON().toString(QStringLiteral("dd.MM.yy"));
    const QString end = year.BIS().toString(QStringLiteral("dd.MM.yy"));
    report.headerText(QStringLiteral("Bilanz-"), -1, 8, true, false);
    report.headerText(QStringLiteral("Inv.-"), 3.5f, 8, true, false);
    report.headerText(QStringLiteral("Bezeichnung"), 5.0f, 8, true, false);
    report.headerText(QStringLiteral("Anschaffungskosten"), 8.9f, 8, true, false);
    report.headerText(QStringLiteral("Abschreibung"), 17.9f, 8, true, false);
    report.headerText(QStringLiteral("Buchwert"), 28.0f, 8, true, false, Right);
    report.headerBlank();
    report.headerText(QStringLiteral("Position"), -1, 8, true, false);
    report.headerText(QStringLiteral("Nr."), 3.5f, 8, true, false);
    report.headerText(QStringLiteral("des Wirtschaftsguts"), 5.0f, 8, true, false);
    const QString second[] = {start, QStringLiteral("Zugang"), QStringLiteral("Abgang"), end,
                              start, QStringLiteral("Zugang"), QStringLiteral("Abgang"), end,
                              end};
    for (std::size_t i = 0; i < amountX.size(); ++i)
        report.headerText(second[i], amountX[i], 8, true, false, Right);
    report.headerBlank();
    for (float x : amountX)
        report.headerText(QStringLiteral("€"), x, 8, true, false, Right);
    report.headerBlank();
    report.headerRule(1.0f, 28.0f);
    report.headerBlank();
}

void subtotal(AccountingReport &report, const QString &group, const Amounts &sums)
{
    report.field(QStringLiteral("Summe ") + group, -1, Left, 8, true);
    amountFields(report, sums, true);
    report.rowEnd();
    report.rowEnd();
}

} // namespace

void assetTitleRows(AccountingReport &report, const QString &title, float labels, float right)
{
    report.headerText(title, -1, 12, true, false);
    report.headerText(QStringLiteral("gedruckt:"), labels, 8, true, false);
    report.headerText(longDate(platform::now()), right, 8, true, false, Right);
    // The row is as high as its title: ended by the date's smaller size, the title would reach into the next row.
    report.headerText(QString(), -1, 12, false, true);
    report.headerText(report.client()->KURZNAME(), -1, 8, true, false);
    report.headerText(QStringLiteral("Seite:"), labels, 8, true, false);
    report.headerText(QStringLiteral("[PAGE]"), right, 8, true, true, Right);
}

bool Anlagenspiegel(const AccountingClub &club)
{
    AccountingReport report(club, QStringLiteral("Anlagenspiegel"));
    if (!report.open({prnDINA4Quer, 2, 1, 1, QStringLiteral("Anlagenspiegel"), true, 0}))
        return false;
    const auto year = report.year();
    scheduleHeader(report, *year);

    // One group per balance-sheet item, in the order of the items: assets of one item that the register holds
    // apart are summed once.
    const auto assets = year->Anlagen();
    std::vector<std::shared_ptr<clsFIBUANLAGENItem>> sorted;
    for (int position = 1; position <= assets->CountAll(); ++position)
        sorted.push_back(assets->Item(position));
    QCollator order(QLocale(QLocale::German, QLocale::Germany));
    std::stable_sort(sorted.begin(), sorted.end(), [&order](const auto &a, const auto &b) {
        return order.compare(a->BILANZPOSTEN(), b->BILANZPOSTEN()) < 0;
    });

    QString group;
    Amounts groupSums{}, totals{};
    bool any = false;
    for (const auto &asset : sorted) {
        if (asset->BILANZPOSTEN() != group) {
            if (any) {
                subtotal(report, group, groupSums);
                groupSums = {};
            }
            group = asset->BILANZPOSTEN();
        }
        const Amounts amounts = amountsOf(*asset);
        report.field(shortened(asset->BILANZPOSTEN(), scheduleItemRoom, scheduleItemRoom - 3), -1);
        report.field(QString::number(asset->INVENTARNUMMER()), 3.5f);
        report.field(asset->BEZEICHNUNG(), 5.0f);
        amountFields(report, amounts, false);
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            groupSums[i] += amounts[i];
            totals[i] += amounts[i];
        }
        report.rowEnd();
        any = true;
    }
    // A year without assets still prints its page with the header.
    if (!any)
        report.newPage();
    if (any) {
        subtotal(report, group, groupSums);
        report.field(QStringLiteral("Gesamtsumme"), -1, Left, 8, true);
        amountFields(report, totals, true);
    }
    return report.complete();
}

bool printAnlagenspiegel(const AccountingClub &club)
{
    const bool complete = Anlagenspiegel(club);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
