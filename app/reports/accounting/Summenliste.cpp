/*
 * Prints the totals list of one batch: a row per account with opening and batch amounts, a sum
 * block per account class and a grand total. The amounts run through three levels: an account's
 * four values are added to the class sums, and these go into the grand total whenever a class is
 * closed. The class blocks rely on the chart listing the accounts of a class side by side.
 */
#include "AccountingReports.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include "platform/Clock.h"

#include <algorithm>
#include <array>

namespace accreports {

namespace {

const HeaderGeometry kTotalsGeometry{10, 10, 15, 19, 2};
// Right edges of the four amounts, in the order of TotalsFour. They must agree with the SOLL and
// HABEN positions in the caption block, or the figures no longer stand under their captions.
constexpr std::array<float, 4> kTotalsAmountX{12, 14, 17, 19};

using TotalsFour = std::array<money::Amount, 4>; // opening debit, opening credit, batch debit, batch credit

// The class is the first digit of a number with four or more digits: 8400 gives 8, and 10000 gives
// 1 just as 1200 does. Numbers up to 999 belong to class 0.
qint32 totalsAccountClass(qint32 nr)
{
    return nr > 999 ? QString::number(nr).left(1).toInt() : 0;
}

// Sums that are not positive stay blank. The second rowEnd() leaves an empty row after the block.
void totalsClassBlock(AccountingReport &report, qint32 klass, const TotalsFour &sums)
{
    report.field(QStringLiteral("*** Summe Klasse ") + QString::number(klass), -1, Left, 8, true);
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i].sign() > 0)
            report.field(amountText(sums[i]), kTotalsAmountX[i], Right, 8, true);
    report.rowEnd();
    report.rowEnd();
}

} // namespace

bool Summenliste(const AccountingClub &club, clsFIBUSTAPELItem &batch)
{
    AccountingReport report(club, QStringLiteral("Summenliste"));
    if (!report.open({prnDINA4Hoch, 2, 1, 1, QStringLiteral("Summenliste"), true, 0}))
        return false;
    auto year = report.year();
    const QString title = batchTitle(QStringLiteral("SUMMENLISTE"), batch, *year);
    // The 8 is the length of the text searched for, so the suffix is what follows it in the title:
    // "Abr.Nr. 5" leaves "5" for the two column headings.
    const QString suffix = title.mid(title.indexOf(QStringLiteral("Abr.Nr. ")) + 8);
    report.headerText(title, -1, kTotalsGeometry.T, true, false);
    report.headerText(QStringLiteral("gedruckt:"), kTotalsGeometry.L, kTotalsGeometry.H, true, false);
    report.headerText(longDate(platform::now()), kTotalsGeometry.R, kTotalsGeometry.H, true, true, Right);
    report.headerText(report.clubName(), -1, kTotalsGeometry.H, true, false);
    report.headerText(batchPeriod(batch), 10, 10, true, false, Centre);
    report.headerText(QStringLiteral("Seite:"), kTotalsGeometry.L, kTotalsGeometry.H, true, false);
    report.headerText(QStringLiteral("[PAGE]"), kTotalsGeometry.R, kTotalsGeometry.H, true, true, Right);
    report.headerBlank();
    report.clientRows(10);
    report.headerBlank();
    report.headerText(QStringLiteral("Basiswährung: EUR"), -1, 8, true, true);
    report.headerBlank();
    report.headerText(QStringLiteral("Saldovorträge ") + suffix, 11.2f, 8, true, false);
    report.headerText(QStringLiteral("Summe für ") + suffix, 16.2f, 8, true, true);
    report.captionBlock({{QStringLiteral("Nr."), 3, Right},
                         {QStringLiteral("Bezeichnung"), 3.5f, Left},
                         {QStringLiteral("SOLL"), 12, Right},
                         {QStringLiteral("HABEN"), 14, Right},
                         {QStringLiteral("SOLL"), 17, Right},
                         {QStringLiteral("HABEN"), 19, Right}},
                        kTotalsGeometry);

    // Reads one account's debit and credit within this batch. A call without a result counts as
    // zero totals.
    const auto balance = [&club, &batch](qint32 account, bool withOpening, bool onlyOpening) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = account;
        filter.StapelIDs = QString::number(batch.ID());
        filter.Gebucht = -1;
        filter.MitEBWerte = withOpening;
        filter.NurEBWerte = onlyOpening;
        return club.FIBU.GetSaldo(filter).value_or(fibu::Totals{});
    };

    TotalsFour classSums, total;
    qint32 previousClass = 1;
    int row = 1;
    auto chart = year->Kontenrahmen();
    for (qint32 i = 1; i <= chart->CountAll(); ++i) {
        auto account = chart->Item(i);
        if (!account)
            continue;
        TotalsFour values;
        // Tax accounts show no opening columns; their opening entries are included in the batch
        // amounts instead. For the others the two are read apart: first the batch without opening
        // entries, then the opening entries alone.
        if (account->KZSTEUERKONTO()) {
            const fibu::Totals inBatch = balance(account->NR(), true, false);
            values = {money::Amount(), money::Amount(), inBatch.debit, inBatch.credit};
        } else {
            const fibu::Totals inBatch = balance(account->NR(), false, false);
            const fibu::Totals opening = balance(account->NR(), true, true);
            values = {opening.debit, opening.credit, inBatch.debit, inBatch.credit};
        }
        // Accounts without a positive value are skipped before the class is looked at, so a class
        // made up only of such accounts never gets a block.
        if (std::none_of(values.begin(), values.end(), [](money::Amount v) { return v.sign() > 0; }))
            continue;
        const qint32 klass = totalsAccountClass(account->NR());
        // `row` stays 1 until the first account is printed, which prevents an empty block at the
        // top: if the list starts with 8400, class 8 differs from the initial 1, but no block is
        // due yet.
        if (klass != previousClass && row > 1) {
            totalsClassBlock(report, previousClass, classSums);
            for (size_t k = 0; k < 4; ++k)
                total[k] += classSums[k];
            classSums = {};
        }
        report.field(QString::number(account->NR()), 3, Right);
        report.field(account->NAME(), 3.5f);
        // Only printed amounts are added, so each class sum matches the rows above it.
        for (size_t k = 0; k < 4; ++k)
            if (values[k].sign() > 0) {
                report.field(amountText(values[k]), kTotalsAmountX[k], Right);
                classSums[k] += values[k];
            }
        report.rowEnd();
        previousClass = klass;
        ++row;
    }
    // No further account closes the last class, so its block and its share of the total follow
    // here. If no account was printed, this is an empty block for class 1.
    totalsClassBlock(report, previousClass, classSums);
    for (size_t k = 0; k < 4; ++k)
        total[k] += classSums[k];
    report.rowEnd();
    report.rowEnd();
    report.field(QStringLiteral("*** Gesamt"), -1, Left, 8, true);
    // Unlike the class blocks, the grand total prints all four amounts, zeros included.
    for (size_t k = 0; k < 4; ++k)
        report.field(amountText(total[k]), kTotalsAmountX[k], Right, 8, true);
    report.rowEnd();
    return report.complete();
}

} // namespace accreports
