// The cost reports: budgets of a period, actual amounts with their sign, the period a report covers when dates are
// left open (also in a fiscal year that deviates from the calendar year), and an end before the start refused.

#include "AccountingReportFixture.h"

namespace {

using namespace accreports;

// Runs the cost reports on the fixture's year and checks their rows, positions and sums. Most
// tests fill a choice struct, call a print function that must succeed, then read what it left in
// the shared drucker through texts, expectPositions and keepPdf. The refusal test expects the
// opposite: no document and one error per call. A derived fixture shifts the fiscal year and drops
// the bookings, so that captions and budgets are tested across two calendar years.
class AccountingReportCosts : public AccountingReportFixture
{
protected:
    CostChoice firstQuarter() const
    {
        CostChoice choice;
        choice.von = QDate(2025, 1, 1);
        choice.bis = QDate(2025, 3, 31);
        return choice;
    }
};

TEST_F(AccountingReportCosts, BudgetsOfAPeriodCountWholeMonths)
{
    // Month m holds m * 100 cents, so a sum shows which months were counted; the whole year gives
    // 78 * 100 = 7800.
    std::vector<money::Amount> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(money::Amount::fromCents(m * 100));
    struct Case
    {
        QDate von, bis;
        bool deviating;
        qint64 cents;
    };
    // From 15 March to 10 May expects 300 + 400 + 500: a month touched at either end counts in
    // full. November to February gives 1100 + 1200 + 100 + 200 = 2600 only with the deviating
    // flag, and 0 without it.
    const Case cases[] = {
        {{2025, 3, 1}, {2025, 3, 31}, false, 300},
        {{2025, 3, 15}, {2025, 5, 10}, false, 300 + 400 + 500},
        {{2025, 1, 1}, {2025, 12, 31}, false, 7800},
        {{2025, 11, 1}, {2026, 2, 28}, true, 1100 + 1200 + 100 + 200},
        {{2025, 11, 1}, {2026, 2, 28}, false, 0},
        {{2025, 10, 1}, {2026, 9, 30}, true, 7800},
        {QDate(), QDate(), false, 1200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XF_CalcEtat(months, c.von, c.bis, c.deviating).cents(), c.cents)
            << c.von.toString().toStdString() << " " << c.bis.toString().toStdString();
}

TEST_F(AccountingReportCosts, CostCentreListShowsRefundsWithTheirSign)
{
    ASSERT_TRUE(printKostengruppenListe(club(), 1, firstQuarter()));
    expectPositions(QStringLiteral("kostenstellenliste"));
    keepPdf(QStringLiteral("kostenstellenliste"));
    // The training camp has a refund only: its costs are negative, not a positive actual.
    const QStringList costs = texts(2);
    // A budget of 0,00 less an actual of -20,00 leaves 20,00; with the sign lost, the last two
    // cells would read 20,00 and -20,00.
    EXPECT_TRUE(costs.contains(QStringLiteral("Trainingslager | 0,00 | 0,00 | 0,00 | -20,00 | 20,00")))
        << costs.join('\n').toStdString();
}

TEST_F(AccountingReportCosts, CostObjectAccountListListsAGroupWithoutBudgetButWithPostings)
{
    CostChoice choice = firstQuarter();
    // With this flag the run must deliver two documents, hence the count below.
    choice.buchungsnachweis = true;
    ASSERT_TRUE(printKostengruppenKostenartenListe(club(), 1, choice));
    expectPositions(QStringLiteral("kostenstellen-kostenarten"));
    keepPdf(QStringLiteral("kostenstellen-kostenarten"));
    EXPECT_EQ(drucker.Dokumente()->Count(), 2);
    const QStringList list = texts(1);
    EXPECT_TRUE(list.contains(QStringLiteral("30 | 0,00 | 0,00"))) << list.join('\n').toStdString();
}

TEST_F(AccountingReportCosts, AccountsByCostCentre)
{
    CostTypeChoice choice;
    ASSERT_TRUE(printKostenartenListe(club(), 1, choice));
    expectPositions(QStringLiteral("kostenarten-kostenstellen"));
    keepPdf(QStringLiteral("kostenarten-kostenstellen"));
}

TEST_F(AccountingReportCosts, AnEndBeforeTheStartIsRefused)
{
    CostChoice choice;
    choice.von = QDate(2025, 6, 1);
    choice.bis = QDate(2025, 5, 1);
    EXPECT_FALSE(KostengruppenListe(club(), 1, choice));
    EXPECT_FALSE(KostengruppenKostenartenListe(club(), 2, choice));
    CostTypeChoice types;
    types.von = choice.von;
    types.bis = choice.bis;
    EXPECT_FALSE(KostenartenListe(club(), 1, types));
    EXPECT_EQ(drucker.Dokumente()->Count(), 0);
    EXPECT_EQ(errors.Count(), 3);
    // These errors were provoked on purpose and must not count for anything that looks at the list
    // later.
    errors.Clear();
}

// The fiscal year from October to September.
class AccountingReportDeviatingYear : public AccountingReportCosts
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.10"); }
    QString fiscalEnd() const override { return QStringLiteral("30.09"); }
    bool withBookings() const override { return false; }
};

TEST_F(AccountingReportDeviatingYear, OpenDatesCoverTheFiscalYearAndTitlesNameIt)
{
    ASSERT_TRUE(previous->KZABWEICHEND());
    ASSERT_TRUE(printKostengruppenListe(club(), 1, CostChoice()));
    // October to September: the captions name both months, the budgets count all twelve.
    const QStringList costs = texts(2);
    EXPECT_TRUE(
        costs.contains(QStringLiteral("Kostenstelle Name | Etat 10-09 | Ist 10-09 | Rest 10-09 | Etat WJ | Ist WJ | "
                                      "Rest WJ")))
        << costs.join('\n').toStdString();
    // The period is the whole year, so both budgets are 1.200,00, and with nothing booked both
    // remainders are too.
    EXPECT_TRUE(costs.contains(QStringLiteral("Jugendabteilung | 1.200,00 | 1.200,00 | 1.200,00 | 1.200,00")))
        << costs.join('\n').toStdString();

    // This fixture has no bookings, so the journal gets an empty batch of its own; number 7 is
    // printed as 007.
    auto empty = batch(*previous, 7);
    empty->Buchen(1);
    ASSERT_TRUE(printJournal(club(), empty->ID()));
    EXPECT_TRUE(texts(1).first().startsWith(QStringLiteral("JOURNAL Abr.Nr. 007 - 2025/2026")))
        << texts(1).first().toStdString();
}

} // namespace
