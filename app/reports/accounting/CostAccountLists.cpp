#include "AccountingReports.h"
#include "BookingLines.h"
#include "CostObjects.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "spooler/clsDruckspooler.h"

#include <array>

namespace accreports {

namespace {

void costListHeader(AccountingReport &report, const QString &title, const QString &word, const FiscalBounds *period)
{
    report.headerText(title, -1, 12, true, false);
    if (period)
        report.headerText(shortYearDate(conv::dateTime(period->von)) + QStringLiteral(" - ") +
                              shortYearDate(conv::dateTime(period->bis)),
                          13, 8, true, false, Right);
    report.headerText(QStringLiteral("gedruckt:"), 16, 8, true, false);
    report.headerText(longDate(platform::now()), 19, 8, true, true, Right);
    report.headerBlank();
    report.headerText(report.clubName(), -1, 8, true, false);
    report.headerText(QStringLiteral("Seite:"), 16, 8, true, false);
    report.headerText(QStringLiteral("[PAGE]"), 19, 8, true, true, Right);
    report.headerBlank();
    report.clientRows(8);
    report.headerBlank();
    (void)word;
}

} // namespace

bool KostengruppenKostenartenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice)
{
    const bool centres = typ == 1;
    AccountingReport report(club, centres ? QStringLiteral("KostenstellenKostenartenListe")
                                          : QStringLiteral("KostentraegerKostenartenListe"));
    const FiscalBounds year = fiscalBounds(club);
    const std::optional<FiscalBounds> chosen = costPeriod(report, club, choice.von, choice.bis);
    if (!chosen)
        return false;
    const FiscalBounds period = *chosen;
    const bool deviating = deviatingClient(club);
    const QString word = centres ? QStringLiteral("Kostenstelle") : QStringLiteral("Kostenträger");
    const QString title =
        centres ? QStringLiteral("KOSTENSTELLEN/KOSTENARTEN-LISTE") : QStringLiteral("KOSTENTRÄGER/KOSTENARTEN-LISTE");
    if (!report.open(
            {prnDINA4Hoch, choice.links, choice.oben, choice.unten,
             centres ? QStringLiteral("Kostenstellen/ -arten Liste") : QStringLiteral("Kostenträger/ -arten Liste"),
             true, 0}))
        return false;
    costListHeader(report, title, word, &period);
    const QString months =
        period.von.toString(QStringLiteral("MM")) + QLatin1Char('-') + period.bis.toString(QStringLiteral("MM"));
    report.headerText(word + QStringLiteral(" Nr."), -1, 8, true, false);
    report.headerText(QStringLiteral("Etat ") + months, 6.5f, 8, true, false, Right);
    report.headerText(QStringLiteral("Ist ") + months, 9.5f, 8, true, false, Right);
    report.headerText(QStringLiteral("Rest ") + months, 12.5f, 8, true, false, Right);
    report.headerText(QStringLiteral("Ist ") + months, 19, 8, true, false, Right);
    report.headerText(QStringLiteral("Kostenart Nr."), 13, 8, true, true);
    report.headerText(word + QStringLiteral(" Name"), -1, 8, true, false);
    report.headerText(QStringLiteral("Etat WJ"), 6.5f, 8, true, false, Right);
    report.headerText(QStringLiteral("Ist WJ"), 9.5f, 8, true, false, Right);
    report.headerText(QStringLiteral("Rest WJ"), 12.5f, 8, true, false, Right);
    report.headerText(QStringLiteral("Ist WJ"), 19, 8, true, false, Right);
    report.headerText(QStringLiteral("Kostenart Name"), 13, 8, true, true);
    report.headerBlank();
    report.headerRule(2, 19);
    report.headerBlank();
    if (centres)
        report.field(QString(), -1, Left, 10);

    // Period and year, budget and actual, revenue [0] and expense [1].
    std::array<money::Amount, 2> periodBudget, periodActual, yearBudget, yearActual;
    auto chart = report.year()->Kontenrahmen();
    const std::vector<CostGroupRow> groups = costGroupRows(*report.year(), typ, choice.from, choice.to, std::nullopt,
                                                           QStringLiteral("NR ASC"), QStringLiteral("Kostengruppen"));
    for (const CostGroupRow &group : groups) {
        const money::Amount budget = XF_CalcEtat(group.months, period.von, period.bis, deviating);
        const money::Amount actual = signedActual(costTotals(club, typ, group.nr, -1, &period), group.art);
        const money::Amount ybudget = XF_CalcEtat(group.months, year.von, year.bis, deviating);
        const money::Amount yactual = signedActual(costTotals(club, typ, group.nr, -1, nullptr), group.art);
        // Left out only when there is nothing to show: no budget and no posting.
        if (budget.isZero() && actual.isZero() && yactual.isZero())
            continue;
        const size_t side = group.art == 1 ? 0 : 1;
        report.field(QString::number(group.nr), -1);
        report.field(amountText(budget), 6.5f, Right);
        periodBudget[side] += budget;
        if (!actual.isZero()) {
            report.field(amountText(actual), 9.5f, Right);
            periodActual[side] += actual;
        }
        report.field(amountText(budget - actual), 12.5f, Right);
        report.rowEnd();
        report.field(centres ? shortened(group.name, 20, 17) : group.name, -1);
        report.field(amountText(ybudget), 6.5f, Right);
        yearBudget[side] += ybudget;
        if (yactual.isZero()) {
            report.field(amountText(ybudget), 12.5f, Right);
            report.rowEnd();
        } else {
            yearActual[side] += yactual;
            report.field(amountText(yactual), 9.5f, Right);
            report.field(amountText(ybudget - yactual), 12.5f, Right);
            report.rowEnd();
            report.rowEnd();
            for (qint32 i = 1; i <= chart->CountAll(); ++i) {
                auto account = chart->Item(i);
                if (!account)
                    continue;
                const fibu::Totals inPeriod = costTotals(club, typ, group.nr, account->NR(), &period);
                if (inPeriod.debit == inPeriod.credit)
                    continue;
                report.field(QString::number(account->NR()), 13);
                report.lineEnd(amountText(signedActual(inPeriod, group.art)), 19, Right, 8);
                report.field(shortened(account->NAME(), 25, 22), 13);
                report.lineEnd(
                    amountText(signedActual(costTotals(club, typ, group.nr, account->NR(), nullptr), group.art)), 19,
                    Right, 8);
                report.lineEnd(QString(44, QLatin1Char('-')), 19, Right, 8);
            }
            report.rowEnd();
        }
        report.rowEnd();
        report.rule(2, 19);
        report.rowEnd();
    }

    report.newPage();
    const auto totalsRow = [&report](const QString &label, money::Amount budget, money::Amount actual) {
        report.field(label, -1, Left, 8, true);
        report.field(amountText(budget), 6.5f, Right);
        report.field(amountText(actual), 9.5f, Right);
        report.field(amountText(budget - actual), 12.5f, Right);
        report.rowEnd();
    };
    totalsRow(QStringLiteral("Erlöse Monat"), periodBudget[0], periodActual[0]);
    totalsRow(QStringLiteral("Erlöse Jahr"), yearBudget[0], yearActual[0]);
    report.rowEnd();
    totalsRow(QStringLiteral("Ausgaben Monat"), periodBudget[1], periodActual[1]);
    totalsRow(QStringLiteral("Ausgaben Jahr"), yearBudget[1], yearActual[1]);
    report.rowEnd();
    totalsRow(QStringLiteral("Überschuss Monat"), periodBudget[0] - periodBudget[1], periodActual[0] - periodActual[1]);
    totalsRow(QStringLiteral("Überschuss Jahr"), yearBudget[0] - yearBudget[1], yearActual[0] - yearActual[1]);

    if (!choice.buchungsnachweis)
        return report.complete();

    // The booking evidence: every booking of each cost object and account with movement.
    const bool firstComplete = report.complete();
    AccountingReport evidence(club, centres ? QStringLiteral("KostenstellenKostenartenListe")
                                            : QStringLiteral("KostentraegerKostenartenListe"));
    if (!evidence.open(
            {prnDINA4Hoch, choice.links, choice.oben, choice.unten, QStringLiteral("Buchungsnachweise"), false, 0}))
        return false;
    costListHeader(evidence, title, word, nullptr);
    evidence.headerText(QStringLiteral("Buchungsnachweise"), -1, 8, true, true);
    evidence.headerBlank();
    evidence.headerText(word + QStringLiteral("/Kostenart"), -1, 8, true, false);
    evidence.headerText(QStringLiteral("Datum"), 8, 8, true, false);
    evidence.headerText(QStringLiteral("Umsatz SOLL"), 11.5f, 8, true, false, Right);
    evidence.headerText(QStringLiteral("Umsatz HABEN"), 14, 8, true, false, Right);
    evidence.headerText(QStringLiteral("Buchungstext"), 15, 8, true, true);
    evidence.headerBlank();
    evidence.headerRule(2, 19);
    evidence.headerBlank();
    const QString side1 = centres ? QStringLiteral("nr_kostenstelle1") : QStringLiteral("nr_kostentraeger1");
    const QString side2 = centres ? QStringLiteral("nr_kostenstelle2") : QStringLiteral("nr_kostentraeger2");
    for (const CostGroupRow &group : groups) {
        for (qint32 i = 1; i <= chart->CountAll(); ++i) {
            auto account = chart->Item(i);
            if (!account)
                continue;
            const fibu::Totals selecting = costTotals(club, typ, group.nr, account->NR(), centres ? &period : nullptr);
            if (selecting.debit == selecting.credit)
                continue;
            evidence.field(QString::number(group.nr), -1);
            evidence.field(group.name, 3);
            evidence.rowEnd();
            evidence.field(QString::number(account->NR()), -1);
            evidence.field(account->NAME(), 3);
            evidence.rowEnd();
            const qint32 nr = account->NR();
            const auto bookings = readBookings(
                *evidence.year()->myDbLayer(),
                QStringLiteral("KZGEBUCHT = TRUE AND ((%1 = ? AND KONTO = ?) OR (%2 = ? AND GEGENKONTO = ?) OR "
                               "(%2 = ? AND STEUERKONTO = ?))")
                    .arg(side1, side2),
                {group.nr, nr, group.nr, nr, group.nr, nr}, QStringLiteral("BELEG_DAT ASC, BELEG_NR ASC"),
                QStringLiteral("Buchungsnachweise"));
            money::Amount debit, credit;
            for (const BookingLine &b : bookings.value_or(std::vector<BookingLine>())) {
                evidence.field(longDate(b.belegDat), 8);
                const bool onSide1 = (centres ? b.kostenstelle1 : b.kostentraeger1) == group.nr;
                bool toDebit;
                money::Amount amount;
                if (account->KZSTEUERKONTO()) {
                    toDebit = b.habenSoll == QStringLiteral("H");
                    amount = b.steuerBetrag;
                } else if (onSide1) {
                    toDebit = b.habenSoll == QStringLiteral("S");
                    amount = toDebit ? b.betragSoll : b.betragHaben;
                } else {
                    toDebit = b.habenSoll == QStringLiteral("H");
                    amount = toDebit ? b.betragSoll : b.betragHaben;
                }
                evidence.field(amountText(amount), toDebit ? 11.5f : 14.0f, Right);
                (toDebit ? debit : credit) += amount;
                evidence.field(b.buchtext.left(40), 15);
                evidence.rowEnd();
            }
            evidence.rule(10, 14);
            evidence.field(QStringLiteral("Summen"), 8, Left, 8, true);
            if (debit.sign() > 0)
                evidence.field(amountText(debit), 11.5f, Right, 8, true);
            if (credit.sign() > 0)
                evidence.field(amountText(credit), 14, Right, 8, true);
            evidence.rowEnd();
            evidence.field(QStringLiteral("Saldo"), 8, Left, 8, true);
            if (debit > credit)
                evidence.field(amountText(debit - credit), 11.5f, Right, 8, true);
            else
                evidence.field(amountText(credit - debit), 14, Right, 8, true);
            evidence.rowEnd();
            evidence.rule(10, 14, true);
            evidence.rowEnd();
            evidence.rowEnd();
        }
    }
    return firstComplete && evidence.complete();
}

bool printKostengruppenKostenartenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice)
{
    const bool complete = KostengruppenKostenartenListe(club, typ, choice);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
