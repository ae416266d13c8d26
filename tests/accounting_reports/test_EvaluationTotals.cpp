// The totals-and-balances list of the fixture year: its layout by text and position, the "Summe per" pair running
// from the fiscal year's start, the debit and credit columns summing alike, the balances against hledger's, and a
// fiscal year that deviates from the calendar year.

#include "AccountingLedgerFixture.h"

#include "reports/accounting/Evaluations.h"

namespace {

using namespace accreports;

class EvaluationTotals : public AccountingLedgerFixture
{
protected:
    static EvaluationChoice period(QDate von, QDate bis, qint16 datenauswahl = 2)
    {
        EvaluationChoice choice;
        choice.von = von;
        choice.bis = bis;
        choice.datenauswahl = datenauswahl;
        return choice;
    }
};

TEST_F(EvaluationTotals, SecondQuarterWithSumsSinceTheYearsStart)
{
    ASSERT_TRUE(printSummensaldenliste(club(), period({2025, 4, 1}, {2025, 6, 30})));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("summensaldenliste"));
    keepPdf(QStringLiteral("summensaldenliste"));
    // April to June beside January to June: the February sale and the March expense count only in the second pair.
    EXPECT_EQ(lineOf(1, QStringLiteral("1200")), "1200 | Bank | 20,00 | 200,00 | 139,00 | 259,50");
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 100,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("Summe für")), "Summe für Apr bis Jun | Summe per 30.06.2025");
    // The opening balance and the balance as of 30 June, not those of the quarter alone.
    EXPECT_EQ(lineOf(2, QStringLiteral("1200")), "1200 | Bank | 500,00 | 379,50");
}

TEST_F(EvaluationTotals, ColumnsBalanceAndBalancesAreHledgers)
{
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger is not installed";
    ASSERT_TRUE(Summensaldenliste(club(), period({2025, 1, 1}, {2025, 12, 31})));
    const auto totalOf = [this](int index) {
        std::array<money::Amount, 4> total;
        for (const PrintedRow &row : rows(*document(index)))
            if (std::any_of(row.byStart.begin(), row.byStart.end(),
                            [](const auto &run) { return run.second == QStringLiteral("*** Gesamt"); }))
                for (size_t k = 0; k < 4; ++k)
                    total[k] = amountOf(row.byRightEnd.at(int(100 + 30 * k)));
        return total;
    };
    const auto sums = totalOf(1);
    EXPECT_GT(sums[0].sign(), 0);
    EXPECT_EQ(sums[0].cents(), sums[1].cents());
    EXPECT_EQ(sums[2].cents(), sums[3].cents());
    const auto balances = totalOf(2);
    EXPECT_EQ(balances[2].cents(), balances[3].cents());

    // Each account's balance stands in the debit (16 cm) or credit (19 cm) column of the second document.
    const auto expected = hledgerBalances();
    std::map<qint32, money::Amount> printed;
    for (const PrintedRow &row : rows(*document(2))) {
        const auto number = row.byStart.find(20);
        if (number == row.byStart.end() || number->second.toInt() < 1000)
            continue;
        money::Amount &balance = printed[number->second.toInt()];
        if (auto debit = row.byRightEnd.find(160); debit != row.byRightEnd.end())
            balance = amountOf(debit->second);
        if (auto credit = row.byRightEnd.find(190); credit != row.byRightEnd.end())
            balance = -amountOf(credit->second);
    }
    ASSERT_FALSE(printed.empty());
    for (const auto &[account, balance] : expected)
        if (printed.count(account) || balance.sign() != 0) {
            EXPECT_EQ(printed[account].cents(), balance.cents()) << "Konto " << account;
        }
    for (const auto &[account, balance] : printed)
        EXPECT_EQ(balance.cents(), expected.count(account) ? expected.at(account).cents() : 0) << "Konto " << account;
}

// October to September, with a posted autumn batch and an unposted January booking.
class EvaluationTotalsDeviatingYear : public EvaluationTotals
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.10"); }
    QString fiscalEnd() const override { return QStringLiteral("30.09"); }
    bool withBookings() const override { return false; }
};

TEST_F(EvaluationTotalsDeviatingYear, SumsRunFromOctoberAndDataSelectionPicksThePostingState)
{
    ASSERT_TRUE(previous->KZABWEICHEND());
    auto autumn = batch(*previous, 1);
    bookRow(*autumn, {2025, 10, 6}, "S", 1200, 8400, 300, 300, 0, 0, 0, 0, 0, 0, "Hallenmiete");
    autumn->Buchen(1);
    auto winter = batch(*previous, 2);
    bookRow(*winter, {2026, 1, 12}, "S", 1000, 8400, 40, 40, 0, 0, 0, 0, 0, 0, "Getränke");

    ASSERT_TRUE(Summensaldenliste(club(), period({2026, 1, 1}, {2026, 1, 31}, 1)));
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 40,00 | 340,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("Summe für")), "Summe für Jan bis Jan | Summe per 31.01.2026");

    ASSERT_TRUE(Summensaldenliste(club(), period({2026, 1, 1}, {2026, 1, 31}, 3)));
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 40,00 | 40,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("1200")), "");
    EXPECT_TRUE(texts(1).contains(QStringLiteral("Datenauswahl: nur nicht verbuchte Buchungen")));

    ASSERT_TRUE(Summensaldenliste(club(), period({2026, 1, 1}, {2026, 1, 31}, 2)));
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 300,00");
}

} // namespace

namespace {

// Without a period the list is "per" the last day of the latest closed batch, already with the first one.
TEST_F(EvaluationTotalsDeviatingYear, WithoutAPeriodTheListRunsToTheOneClosedBatch)
{
    auto autumn = batch(*previous, 1);
    autumn->setVON(fibuDay(2025, 10, 1));
    autumn->setBIS(fibuDay(2025, 10, 31));
    autumn->Apply();
    bookRow(*autumn, {2025, 10, 6}, "S", 1200, 8400, 300, 300, 0, 0, 0, 0, 0, 0, "Hallenmiete");
    autumn->Buchen(1);
    ASSERT_TRUE(Summensaldenliste(club(), EvaluationChoice{}));
    const std::string title = lineOf(1, QStringLiteral("SUMMEN"));
    EXPECT_EQ(title.substr(0, title.find(" | ")), "SUMMEN- UND SALDENLISTE  per  31.10.2025");
}

} // namespace
