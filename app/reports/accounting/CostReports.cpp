/*
 * Builds two cost reports for cost centres or cost units, chosen by typ (1 means centres), and
 * hands them to the spooler's preview. KostengruppenListe sets planned against actual amounts per
 * cost object, for the chosen period and for the whole fiscal year. KostenartenListe breaks the
 * debit and credit of the accounts in a range down by cost object. Both settle the period through
 * costPeriod first and stop before opening a report when it fails; then come header, captions and
 * rows, in that order. Planned amounts are summed from twelve month values by XF_CalcEtat, actual
 * ones are queried through costTotals.
 */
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
#include "spooler/clsDruckspooler.h"

#include <array>

namespace accreports {

namespace {

const HeaderGeometry kCostGeometry{12, 8, 15, 19, 2};

// Puts the period's first and last month behind the word, so January to March gives "Etat 01-03".
// The year is not shown: July to June of the next year reads "07-06".
QString monthCaption(const QString &word, const FiscalBounds &p)
{
    return word + QLatin1Char(' ') + p.von.toString(QStringLiteral("MM")) + QLatin1Char('-') +
           p.bis.toString(QStringLiteral("MM"));
}

// Joins the batch IDs with commas for the balance filter: 4, 7 and 9 become "4,7,9". An empty list
// gives an empty string, which costTotals takes as no limit on batches.
QString batchText(const QList<qint32> &batches)
{
    QStringList ids;
    for (qint32 id : batches)
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

} // namespace

// Without a current fiscal year both bounds stay null dates, so callers must be ready for invalid
// dates.
FiscalBounds fiscalBounds(const AccountingClub &club)
{
    auto year = club.FIBU.MyBuchungsjahr();
    if (!year)
        return {};
    return {year->VON().date(), year->BIS().date()};
}

// Adds up the planned amounts of the months the period touches. Only month numbers count: 15 March
// to 10 April takes March and April in full, and the years of the dates play no part. The vector
// must hold exactly twelve values, January first; otherwise an empty amount comes back.
money::Amount XF_CalcEtat(const std::vector<money::Amount> &months, const QDate &von, const QDate &bis,
                          bool deviatingYear)
{
    if (months.size() != 12)
        return {};
    // An open date is the null date, whose month is December.
    const int m1 = von.isValid() ? von.month() : 12;
    const int m2 = bis.isValid() ? bis.month() : 12;
    money::Amount sum;
    // A deviating year runs past December, so an end month before the start month means a wrap:
    // October to February gives m1 = 10 and m2 = 2 and adds months 10 to 12, then 1 and 2. In a
    // calendar year the same months fall to the plain loop below, which then does not run and
    // leaves the sum empty.
    if (deviatingYear && m2 < m1) {
        for (int m = m1; m <= 12; ++m)
            sum += months[size_t(m - 1)];
        for (int m = 1; m <= m2; ++m)
            sum += months[size_t(m - 1)];
        return sum;
    }
    for (int m = m1; m <= m2; ++m)
        sum += months[size_t(m - 1)];
    return sum;
}

// Prints two lists in one run, revenue first and then costs, each with its own header and totals.
// The cost objects are read by ART 1 and 2, so those with ART 0 appear in neither list. A failed
// open ends the run with false, even if the first list is already written.
bool KostengruppenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice)
{
    const bool centres = typ == 1;
    const QString procedure = centres ? QStringLiteral("KostenstellenListe") : QStringLiteral("KostentraegerListe");
    AccountingReport report(club, procedure);
    const std::optional<FiscalBounds> period = costPeriod(report, club, choice.von, choice.bis);
    if (!period)
        return false;
    const FiscalBounds year = fiscalBounds(club);
    const bool deviating = deviatingClient(club);
    const QString word = centres ? QStringLiteral("Kostenstelle") : QStringLiteral("Kostenträger");
    constexpr std::array<float, 6> x{7, 9.5f, 12, 14, 16.5f, 19};
    // Only the first open passes true for clearing; the second passes false, so that the cost list
    // can follow the revenue list instead of replacing it.
    bool cleared = false;
    for (qint32 art : {1, 2}) {
        const bool revenue = art == 1;
        const QString kind = revenue ? QStringLiteral("Erlöse") : QStringLiteral("Kosten");
        if (!report.open(
                {prnDINA4Hoch, choice.links, choice.oben, choice.unten,
                 (centres ? QStringLiteral("Kostenstellenliste ") : QStringLiteral("Kostenträgerliste ")) + kind,
                 !cleared, 0}))
            return false;
        cleared = true;
        report.titleRows((centres ? QStringLiteral("KOSTENSTELLEN-LISTE (") : QStringLiteral("KOSTENTRÄGER-LISTE (")) +
                             kind.toUpper() + QLatin1Char(')'),
                         kCostGeometry);
        report.headerBlank();
        report.clientRows(8);
        report.headerBlank();
        report.headerText(word + QStringLiteral(" Nr."), -1, 8, true, true);
        report.headerText(word + QStringLiteral(" Name"), -1, 8, true, false);
        const QStringList captions{monthCaption(QStringLiteral("Etat"), *period),
                                   monthCaption(QStringLiteral("Ist"), *period),
                                   monthCaption(QStringLiteral("Rest"), *period),
                                   QStringLiteral("Etat WJ"),
                                   QStringLiteral("Ist WJ"),
                                   QStringLiteral("Rest WJ")};
        std::vector<Column> columns;
        for (size_t i = 0; i < 6; ++i)
            columns.push_back({captions[qsizetype(i)], x[i], Right});
        report.captionBlock(columns, kCostGeometry);

        std::array<money::Amount, 6> totals;
        for (const CostGroupRow &group :
             costGroupRows(*report.year(), typ, choice.from, choice.to, art, QStringLiteral("NR ASC"), procedure)) {
            const money::Amount budget = XF_CalcEtat(group.months, period->von, period->bis, deviating);
            // signedActual makes the usual direction positive for both kinds. For costs, debit 900
            // and credit 100 give 800, so a budget of 1200 leaves a rest of 400; for revenue the
            // same totals would give -800.
            const money::Amount actual = signedActual(costTotals(club, typ, group.nr, -1, &*period), art);
            const money::Amount yearBudget = XF_CalcEtat(group.months, year.von, year.bis, deviating);
            // No period is passed, so this query has no date limits, while the budget beside it is
            // summed over the fiscal year's bounds.
            const money::Amount yearActual = signedActual(costTotals(club, typ, group.nr, -1, nullptr), art);
            const std::array<money::Amount, 6> values{budget,     actual,     budget - actual,
                                                      yearBudget, yearActual, yearBudget - yearActual};
            report.lineEnd(QString::number(group.nr), -1, Left, 8);
            report.field(shortened(group.name, 25, 22), -1);
            // One index ties captions, x, values and totals together: 0 to 2 belong to the period,
            // 3 to 5 to the year. Skipping an actual of 0 also skips its addition, which would not
            // change the total.
            for (size_t i = 0; i < 6; ++i) {
                // An actual of 0 leaves its column empty.
                if ((i == 1 || i == 4) && values[i].isZero())
                    continue;
                report.field(amountText(values[i]), x[i], Right);
                totals[i] += values[i];
            }
            report.rowEnd();
            report.rowEnd();
        }
        report.rowEnd();
        report.rule(2, 19);
        report.rowEnd();
        for (size_t i = 0; i < 6; ++i)
            report.field(amountText(totals[i]), x[i], Right, 8, true);
        report.rowEnd();
    }
    return report.complete();
}

// Goes through the chart account by account and lists under each the cost objects that have
// amounts on it. ART is not filtered here, so objects with ART 0 are included and sort first.
// Debit and credit are not netted but keep their own columns.
bool KostenartenListe(const AccountingClub &club, qint32 typ, const CostTypeChoice &choice)
{
    const bool centres = typ == 1;
    const QString procedure =
        centres ? QStringLiteral("KostenartenKostenstellenListe") : QStringLiteral("KostenartenKostentraegerListe");
    AccountingReport report(club, procedure);
    const std::optional<FiscalBounds> period = costPeriod(report, club, choice.von, choice.bis);
    if (!period)
        return false;
    if (!report.open({prnDINA4Hoch, 2, 1, centres ? 2.0f : 1.0f,
                      centres ? QStringLiteral("Kostenarten / -stellenliste") : QStringLiteral("Kostenträgerliste"),
                      true, 0}))
        return false;
    report.titleRows(centres ? QStringLiteral("KOSTENARTEN/KOSTENSTELLEN-LISTE")
                             : QStringLiteral("KOSTENARTEN/KOSTENTRÄGER-LISTE"),
                     kCostGeometry);
    report.headerBlank();
    report.clientRows(8);
    report.headerBlank();
    report.headerText(QStringLiteral("ausgewählte Stapel:"), -1, 8, false, true);
    report.headerText(idLine(choice.batches), -1, 8, false, true);
    report.headerBlank();
    report.captionBlock({{QStringLiteral("Kostenart"), -1, Left},
                         {centres ? QStringLiteral("Kostenstelle") : QStringLiteral("Kostenträger"), 9, Left},
                         {QStringLiteral("Betrag SOLL"), 16, Right},
                         {QStringLiteral("Betrag HABEN"), 19, Right}},
                        kCostGeometry);

    const QString batches = batchText(choice.batches);
    // Read once before the account loop, since the same cost objects are tried against each
    // account that passes the test below.
    const std::vector<CostGroupRow> groups = costGroupRows(*report.year(), typ, choice.from, choice.to, std::nullopt,
                                                           QStringLiteral("ART ASC, NR ASC"), procedure);
    money::Amount debitTotal, creditTotal;
    auto chart = report.year()->Kontenrahmen();
    // Item counts from 1, so the loop includes CountAll() itself.
    for (qint32 i = 1; i <= chart->CountAll(); ++i) {
        auto account = chart->Item(i);
        if (!account || account->NR() < choice.kontoFrom || account->NR() > choice.kontoTo)
            continue;
        // One query over any cost object (nr -1) weeds out accounts without such postings: with 50
        // cost objects, an unused account costs one query instead of 50. It is not limited to the
        // chosen objects, so an account can pass and still print no line.
        const fibu::Totals test = costTotals(club, typ, -1, account->NR(), &*period, batches, true);
        if (test.debit.sign() <= 0 && test.credit.sign() <= 0)
            continue;
        money::Amount debit, credit;
        bool labelled = false;
        for (const CostGroupRow &group : groups) {
            const fibu::Totals line = costTotals(club, typ, group.nr, account->NR(), &*period, batches);
            if (line.debit.isZero() && line.credit.isZero())
                continue;
            // The account's label waits for the first cost object with an amount, so an account
            // with none in the range leaves no empty heading and later lines do not repeat it.
            if (!labelled) {
                report.field(QString::number(account->NR()) + QLatin1Char(' ') + account->NAME(), -1);
                labelled = true;
            }
            report.field(QString::number(group.nr) + QLatin1Char(' ') + group.name, 9);
            report.field(amountText(line.debit), 16, Right);
            report.lineEnd(amountText(line.credit), 19, Right, 8);
            debit += line.debit;
            credit += line.credit;
        }
        // Without a positive sum on either side there is no subtotal row; the sums still go into
        // the grand totals below.
        if (debit.sign() > 0 || credit.sign() > 0) {
            report.field(QStringLiteral("*** Zwischensumme"), 9, Left, 8, true);
            report.field(amountText(debit), 16, Right, 8, true);
            report.lineEnd(amountText(credit), 19, Right, 8, true);
            report.rowEnd();
        }
        debitTotal += debit;
        creditTotal += credit;
    }
    report.rule(2, 19);
    report.rowEnd();
    report.field(QStringLiteral("*** Gesamt"), -1, Left, 8, true);
    report.field(amountText(debitTotal), 16, Right, 8, true);
    report.lineEnd(amountText(creditTotal), 19, Right, 8, true);
    report.rowEnd();
    return report.complete();
}

// The preview is called whatever the result; the caller learns of a failure only from the return
// value.
bool printKostengruppenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice)
{
    const bool complete = KostengruppenListe(club, typ, choice);
    club.Drucker.Preview();
    return complete;
}

// As in printKostengruppenListe, the result is kept across the preview and does not decide whether
// it opens.
bool printKostenartenListe(const AccountingClub &club, qint32 typ, const CostTypeChoice &choice)
{
    const bool complete = KostenartenListe(club, typ, choice);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
