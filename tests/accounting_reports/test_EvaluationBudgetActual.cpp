// The budget/actual comparison per account on the fixture year: its layout by text and position, the period's
// actual beside the year's, and the accounts that the account range and the kind of account choose.

#include "AccountingReportFixture.h"

#include "reports/accounting/Evaluations.h"
#include "WriteCheck.h"

namespace {

using namespace accreports;

class EvaluationBudgetActual : public AccountingReportFixture
{
protected:
    void SetUp() override
    {
        AccountingReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Revenue budgeted at 500,00, other expenses at 100,00 (debit, so negative), the opening-balance account
        // with a budget but no posted booking of its own besides the opening balance.
        {
            const writecheck::TestWrites planted("budgets planted by statement");
            ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral(
                "UPDATE KONTEN SET ETATLFTJAHR = CASE NR WHEN 8400 THEN 500 WHEN 4900 THEN -100 ELSE 0 END")));
        }
        previous->Reload_Kontenrahmen();
    }

    static AccountBudgetChoice secondQuarter()
    {
        AccountBudgetChoice choice;
        choice.von = QDate(2025, 4, 1);
        choice.bis = QDate(2025, 6, 30);
        return choice;
    }

    // The account numbers of the printed lines, in their order.
    std::vector<qint32> printedAccounts()
    {
        std::vector<qint32> accounts;
        for (const PrintedRow &row : rows(*document(1)))
            if (const auto number = row.byRightEnd.find(26); number != row.byRightEnd.end())
                accounts.push_back(number->second.toInt());
        return accounts;
    }
};

TEST_F(EvaluationBudgetActual, SecondQuarterBesideTheYear)
{
    ASSERT_TRUE(printSollIstVergleich(club(), secondQuarter()));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("soll-ist-vergleich"));
    keepPdf(QStringLiteral("soll-ist-vergleich"));
    EXPECT_EQ(lineOf(1, QStringLiteral("Konto")), "Konto | Etat 2025 | Ist 2025 | Ist 04-06 | Rest-Etat");
    // A sale in February only: the quarter leaves the whole budget.
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 500,00 | 100,00 | 0,00 | 500,00");
    // The March expense of 50,00 less the April refund of 20,00; the budget less the refund is left.
    EXPECT_EQ(lineOf(1, QStringLiteral("4900")), "4900 | Sonstige Aufwendungen | -100,00 | -30,00 | 20,00 | -120,00");
    // No budget: its column stays empty. The quarter took 200,00 in cash from the bank and had 20,00 refunded.
    EXPECT_EQ(lineOf(1, QStringLiteral("1200")), "1200 | Bank | -379,50 | 180,00 | -180,00");
    // Every account of the year is listed, so the actual values sum to zero as the books do.
    EXPECT_EQ(lineOf(1, QStringLiteral("*** Summen")), "*** Summen | 400,00 | 0,00 | 0,00 | 400,00");
}

TEST_F(EvaluationBudgetActual, RangeAndKindChooseTheAccounts)
{
    struct Case
    {
        qint32 bilGuv, von, bis;
        std::vector<qint32> accounts;
    };
    for (const Case &c : std::vector<Case>{{0, 1, 999999, {1000, 1200, 1576, 1776, 4900, 8400, 9000}},
                                           {0, 4000, 8999, {4900, 8400}},
                                           {1, 1, 999999, {1000, 1200, 1576, 1776}},
                                           {2, 1, 999999, {4900, 8400, 9000}},
                                           {2, 1, 4999, {4900}},
                                           {0, 5000, 4000, {}}}) {
        AccountBudgetChoice choice = secondQuarter();
        choice.bilGuv = c.bilGuv;
        choice.vonKonto = c.von;
        choice.bisKonto = c.bis;
        ASSERT_TRUE(SollIstVergleich(club(), choice));
        EXPECT_EQ(printedAccounts(), c.accounts) << c.bilGuv << " " << c.von << "-" << c.bis;
    }
}

TEST_F(EvaluationBudgetActual, WithoutAPeriodThePeriodIsTheYear)
{
    ASSERT_TRUE(SollIstVergleich(club(), AccountBudgetChoice{}));
    EXPECT_EQ(lineOf(1, QStringLiteral("4900")), "4900 | Sonstige Aufwendungen | -100,00 | -30,00 | -30,00 | -70,00");
}

// October to September: the budget is the fiscal year's, its actual runs over the turn of the year.
class EvaluationBudgetActualDeviatingYear : public EvaluationBudgetActual
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.10"); }
    QString fiscalEnd() const override { return QStringLiteral("30.09"); }
    bool withBookings() const override { return false; }
};

TEST_F(EvaluationBudgetActualDeviatingYear, YearActualRunsOverTheTurnOfTheYear)
{
    auto autumn = batch(*previous, 1);
    bookRow(*autumn, {2025, 10, 6}, "S", 1200, 8400, 300, 300, 0, 0, 0, 0, 0, 0, "Hallenmiete");
    bookRow(*autumn, {2026, 1, 12}, "S", 1000, 8400, 40, 40, 0, 0, 0, 0, 0, 0, "Getränke");
    autumn->Buchen(1);
    AccountBudgetChoice choice;
    choice.von = QDate(2026, 1, 1);
    choice.bis = QDate(2026, 3, 31);
    ASSERT_TRUE(SollIstVergleich(club(), choice));
    EXPECT_EQ(lineOf(1, QStringLiteral("Konto")), "Konto | Etat 2025/2026 | Ist 2025 | Ist 01-03 | Rest-Etat");
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 500,00 | 340,00 | 40,00 | 460,00");
}

} // namespace
