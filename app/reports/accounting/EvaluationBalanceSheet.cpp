// The balance sheet of a period: every account's balance on its side, the balance-sheet accounts apart from the
// profit-and-loss accounts, with the column sums and each part's net balance. Every balance follows the one balance
// rule, so the net balance of the balance-sheet accounts equals the result of the others on the opposite side. The
// opening-balance account stands with the balance-sheet accounts whatever its kind: it holds the balances carried
// over, and so last year's result, which is no income of this year.

#include "Evaluations.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Clock.h"
#include "spooler/clsDruckspooler.h"

#include <array>

namespace accreports {

namespace {

const HeaderGeometry kSheetGeometry{12, 10, 15, 19, 2};
constexpr qint16 kSheetBody = 8;
// "Vermögensbilanz" Soll and Haben, "Erfolgsbilanz" Soll and Haben.
constexpr std::array<float, 4> kSheetX{11, 13.5f, 16.5f, 19};

} // namespace

bool SuSa(const AccountingClub &club, const EvaluationChoice &chosen)
{
    AccountingReport report(club, QStringLiteral("SuSa"));
    const auto year = openEvaluation(report, chosen, QStringLiteral("SuSa"), true);
    if (!year)
        return false;
    // A date left open sets no limit on its side: the year's own day, as every booking of the year lies within it.
    EvaluationChoice choice = chosen;
    if (!choice.von.isValid())
        choice.von = year->VON().date();
    if (!choice.bis.isValid())
        choice.bis = year->BIS().date();

    report.headerText(QStringLiteral("Bilanz für ") + report.clubName(), -1, kSheetGeometry.T, true, false);
    report.headerText(QStringLiteral("gedruckt:"), kSheetGeometry.L, 10, true, false);
    report.headerText(longDate(platform::now()), kSheetGeometry.R, 10, true, true, Right);
    report.headerText(QStringLiteral("Mandant: ") + (report.client() ? report.client()->KURZNAME() : QString()), -1, 10,
                      false, false);
    report.headerText(QStringLiteral("Seite:"), kSheetGeometry.L, 10, true, false);
    report.headerText(QStringLiteral("[PAGE]"), kSheetGeometry.R, 10, true, true, Right);
    report.headerText(QStringLiteral("Wirtschaftsjahr: ") + year->NAME(), -1, 10, false, true);
    report.headerBlank();
    report.headerBlank();
    report.headerText(dataSelectionText(choice.datenauswahl), -1, kSheetBody, true, true);
    report.headerBlank();
    report.headerText(QStringLiteral("Auswahlzeitraum:"), -1, kSheetBody, true, false);
    report.headerText(longDate(QDateTime(choice.von, QTime())) + QStringLiteral(" - ") +
                          longDate(QDateTime(choice.bis, QTime())),
                      6, kSheetBody, false, true);
    report.headerBlank();
    report.headerText(QStringLiteral("Vermögensbilanz"), kSheetX[1], 10, true, false, Right);
    report.headerText(QStringLiteral("Erfolgsbilanz"), kSheetX[3], 10, true, true, Right);
    report.captionBlock({{QStringLiteral("Soll"), kSheetX[0], Right},
                         {QStringLiteral("Haben"), kSheetX[1], Right},
                         {QStringLiteral("Soll"), kSheetX[2], Right},
                         {QStringLiteral("Haben"), kSheetX[3], Right}},
                        kSheetGeometry, 10);

    fibu::SaldoFilter filter;
    filter.VON = choice.von;
    filter.BIS = choice.bis;
    filter.Gebucht = bookedState(choice.datenauswahl);
    std::array<money::Amount, 4> sums;
    clsDbLayer *layer = year->myDbLayer();
    const QList<qint32> opening =
        layer ? fibu::openingAccounts(*layer, QStringLiteral("basFIBUDrucken"), QStringLiteral("SuSa"))
              : QList<qint32>{};
    const auto chart = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN ORDER BY NR ASC"));
    for (qint32 i = 1; i <= chart->CountAll(); ++i) {
        const auto account = chart->Item(i);
        if (!account)
            continue;
        filter.Kontonummer = account->NR();
        const fibu::Totals totals = club.FIBU.GetSaldo(filter).value_or(fibu::Totals{});
        // A tax account stands in the sheet also without bookings; any other account only with some.
        if (!account->KZSTEUERKONTO() && totals.rows <= 0)
            continue;
        const bool balanceSide = account->BIL_GUV() == 1 || opening.contains(account->NR());
        const size_t column = (balanceSide ? 0 : 2) + (totals.side() == QStringLiteral("S") ? 0 : 1);
        const money::Amount balance = totals.balance().abs();
        report.field(number4(account->NR()), -1, Left, kSheetBody);
        report.field(account->NAME().left(30), 3.5f, Left, kSheetBody);
        const bool dash = account->KZSTEUERKONTO() && balance.isZero();
        report.lineEnd(dash ? QStringLiteral("-,--") : amountText(balance), kSheetX[column], Right, kSheetBody);
        sums[column] += balance;
    }
    report.rowEnd();
    report.field(QStringLiteral("*** Summen"), -1, Left, kSheetBody, true);
    for (size_t k = 0; k < sums.size(); ++k)
        if (k + 1 < sums.size())
            report.field(amountText(sums[k]), kSheetX[k], Right, kSheetBody, true);
        else
            report.lineEnd(amountText(sums[k]), kSheetX[k], Right, kSheetBody, true);
    // Each part's net balance on the side of its larger sum; equal sums put 0 on the Haben side.
    report.field(QStringLiteral("*** Salden"), -1, Left, kSheetBody, true);
    for (const size_t soll : {size_t(0), size_t(2)}) {
        const money::Amount net = sums[soll] - sums[soll + 1];
        report.field(amountText(net.abs()), kSheetX[net.sign() > 0 ? soll : soll + 1], Right, kSheetBody, true);
    }
    report.rowEnd();
    return report.complete();
}

bool printSuSa(const AccountingClub &club, const EvaluationChoice &choice)
{
    const bool complete = SuSa(club, choice);
    if (complete)
        club.Drucker.Preview();
    return complete;
}

} // namespace accreports
