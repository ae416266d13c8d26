// The budget/actual comparison per account: each account's budget for the year beside its actual balance of the
// whole year and of a period, and what the period leaves of the budget. Credit counts positive, so revenue accounts
// show positive and expense accounts negative actual values.

#include "Evaluations.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "spooler/clsDruckspooler.h"

#include <array>

namespace accreports {

namespace {

const HeaderGeometry kComparisonGeometry{12, 10, 15, 19, 2};
constexpr qint16 kComparisonBody = 8;
// Budget, actual of the year, actual of the period, rest of the budget.
constexpr std::array<float, 4> kComparisonX{11.5f, 14, 16.5f, 19};

// Both ends of the range belong to it, and numbers of 0 or less never pass, even with vonKonto at
// 0. A bilGuv of 0 lets every kind through; any other value must equal the account's BIL_GUV.
bool accountChosen(const clsFIBUKONTENItem &account, const AccountBudgetChoice &choice)
{
    const qint32 nr = account.NR();
    if (nr <= 0 || nr < choice.vonKonto || nr > choice.bisKonto)
        return false;
    return choice.bilGuv == 0 || account.BIL_GUV() == choice.bilGuv;
}

} // namespace

// Writes the header, then makes one pass over the chart in number order and adds each printed row
// to the totals. The choice is tested before any balance is queried, so accounts outside it cost
// no query.
bool SollIstVergleich(const AccountingClub &club, const AccountBudgetChoice &choice)
{
    AccountingReport report(club, QStringLiteral("SollIstVergleich"));
    if (!report.open(
            {prnDINA4Hoch, choice.links, choice.oben, choice.unten, QStringLiteral("Soll-Ist-Vergleich"), true, 0}))
        return false;
    const auto year = report.year();
    report.titleRows(QStringLiteral("SOLL-IST VERGLEICH (SACHKONTEN)"), kComparisonGeometry);
    report.headerBlank();
    report.clientRows(10);
    report.headerBlank();
    // With either day missing the months stay blank and the caption is just "Ist ". The period
    // filter below uses the same test, so the two must change together.
    const QString periodMonths =
        choice.von.isValid() && choice.bis.isValid()
            ? choice.von.toString(QStringLiteral("MM")) + QLatin1Char('-') + choice.bis.toString(QStringLiteral("MM"))
            : QString();
    report.captionBlock({{QStringLiteral("Konto"), -1, Left},
                         {QStringLiteral("Etat ") + year->NAME(), kComparisonX[0], Right},
                         {QStringLiteral("Ist ") + QString::number(year->JAHR()), kComparisonX[1], Right},
                         {QStringLiteral("Ist ") + periodMonths, kComparisonX[2], Right},
                         {QStringLiteral("Rest-Etat"), kComparisonX[3], Right}},
                        kComparisonGeometry, 10);

    // Posted bookings with the opening balances; the period's only where both of its days are given.
    fibu::SaldoFilter wholeYear;
    wholeYear.Gebucht = -1;
    // Copied after Gebucht is set, so both filters share the booking state. Without both days it
    // stays equal to wholeYear, and the period column repeats the year's actual.
    fibu::SaldoFilter inPeriod = wholeYear;
    if (choice.von.isValid() && choice.bis.isValid()) {
        inPeriod.VON = choice.von;
        inPeriod.BIS = choice.bis;
    }
    // Takes the filter by value, so setting the account number leaves wholeYear and inPeriod
    // untouched. A query without a result counts as empty totals.
    const auto balance = [&club](fibu::SaldoFilter filter, qint32 nr) {
        filter.Kontonummer = nr;
        return club.FIBU.GetSaldo(filter).value_or(fibu::Totals{}).balance();
    };
    std::array<money::Amount, 4> totals;
    const auto chart = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN ORDER BY NR ASC"));
    for (qint32 i = 1; i <= chart->CountAll(); ++i) {
        const auto account = chart->Item(i);
        if (!account || !accountChosen(*account, choice))
            continue;
        const money::Amount budget = money::Amount::fromDouble(account->ETATLFTJAHR());
        const money::Amount yearActual = balance(wholeYear, account->NR());
        // An account with neither a budget nor a year balance is left out before its period is
        // queried. The balance decides, so bookings that cancel out, say 500 credit and 500 debit,
        // count as none.
        if (yearActual.isZero() && budget.isZero())
            continue;
        const money::Amount periodActual = balance(inPeriod, account->NR());
        // The rest is measured against the period, not the year: a budget of 1200 with 900 earned
        // in the year, 300 of it in the period, leaves a rest of 900.
        const std::array<money::Amount, 4> values{budget, yearActual, periodActual, budget - periodActual};
        report.field(number4(account->NR()), 2.6f, Right, kComparisonBody);
        report.field(account->NAME(), 3, Left, kComparisonBody);
        for (size_t k = 0; k < values.size(); ++k) {
            // Only a missing budget leaves its column blank; an actual or rest of 0 is printed.
            if (k > 0 || !budget.isZero())
                report.field(amountText(values[k]), kComparisonX[k], Right, kComparisonBody);
            totals[k] += values[k];
        }
        report.rowEnd();
    }
    report.rowEnd();
    report.field(QStringLiteral("*** Summen"), -1, Left, 10, true);
    // The sums row leaves no gap: a budget total of 0 is printed too.
    for (size_t k = 0; k < totals.size(); ++k)
        report.field(amountText(totals[k]), kComparisonX[k], Right, kComparisonBody, true);
    report.rowEnd();
    return report.complete();
}

bool printSollIstVergleich(const AccountingClub &club, const AccountBudgetChoice &choice)
{
    // The preview follows even when the comparison returned false; the result is only passed on.
    const bool complete = SollIstVergleich(club, choice);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
