// The balance sheet of the fixture year: its layout by text and position, each account's balance against hledger's
// on the same stored rows, and a sheet that balances: the balance-sheet accounts' net balance is the result of the
// others.

#include "AccountingLedgerFixture.h"

#include "reports/accounting/Evaluations.h"

namespace {

using namespace accreports;

class EvaluationBalanceSheet : public AccountingLedgerFixture
{
protected:
    static EvaluationChoice period(QDate von, QDate bis)
    {
        EvaluationChoice choice;
        choice.von = von;
        choice.bis = bis;
        return choice;
    }

    // The amounts of the row that begins with the caption, by right end in mm.
    std::map<int, money::Amount> totalsOf(const QString &caption)
    {
        std::map<int, money::Amount> found;
        for (const PrintedRow &row : rows(*document(1)))
            if (!row.byStart.empty() && row.byStart.begin()->second == caption)
                for (const auto &[x, text] : row.byRightEnd)
                    if (x > 100 && !text.trimmed().isEmpty())
                        found[x] = amountOf(text);
        return found;
    }
};

TEST_F(EvaluationBalanceSheet, WholeYearBalances)
{
    ASSERT_TRUE(printSuSa(club(), period({2025, 1, 1}, {2025, 12, 31})));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("susa"));
    keepPdf(QStringLiteral("susa"));

    // Assets less liabilities (Soll less Haben of the balance-sheet accounts) is the result (Haben less Soll of the
    // others), and the "*** Salden" line shows it on both sides.
    auto sums = totalsOf(QStringLiteral("*** Summen"));
    ASSERT_EQ(sums.size(), 4u);
    EXPECT_GT(sums[110].sign(), 0);
    EXPECT_EQ((sums[110] - sums[135]).cents(), (sums[190] - sums[165]).cents());
    const auto net = totalsOf(QStringLiteral("*** Salden"));
    ASSERT_EQ(net.size(), 2u);
    EXPECT_EQ(net.begin()->second, net.rbegin()->second);
}

TEST_F(EvaluationBalanceSheet, AccountBalancesAreHledgers)
{
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger is not installed";
    ASSERT_TRUE(SuSa(club(), period({2025, 1, 1}, {2025, 12, 31})));
    const auto expected = hledgerBalances();
    std::map<qint32, money::Amount> printed; // debit positive, as hledger counts
    for (const PrintedRow &row : rows(*document(1))) {
        const auto number = row.byStart.find(20);
        if (number == row.byStart.end() || number->second.toInt() < 1000)
            continue;
        for (const auto &[x, text] : row.byRightEnd)
            if (x == 110 || x == 165)
                printed[number->second.toInt()] = amountOf(text);
            else if (x == 135 || x == 190)
                printed[number->second.toInt()] = -amountOf(text);
    }
    ASSERT_FALSE(printed.empty());
    for (const auto &[account, balance] : expected)
        EXPECT_EQ(printed[account].cents(), balance.cents()) << "Konto " << account;
}

// Dates left open limit nothing: the sheet runs over the fiscal year and says so.
TEST_F(EvaluationBalanceSheet, WithoutDatesTheWholeYearIsPrinted)
{
    ASSERT_TRUE(SuSa(club(), period({2025, 1, 1}, {2025, 12, 31})));
    const std::string wholeYear = lineOf(1, QStringLiteral("*** Summen"));
    ASSERT_TRUE(printSuSa(club(), EvaluationChoice{}));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(lineOf(1, QStringLiteral("Auswahlzeitraum")), "Auswahlzeitraum: | 01.01.2025 - 31.12.2025");
    EXPECT_EQ(lineOf(1, QStringLiteral("*** Summen")), wholeYear);
}

// A period after the opening balance: only its own bookings, the tax accounts with "-,--" where nothing was booked.
TEST_F(EvaluationBalanceSheet, SecondQuarterCountsItsOwnBookings)
{
    ASSERT_TRUE(SuSa(club(), period({2025, 4, 1}, {2025, 6, 30})));
    EXPECT_EQ(lineOf(1, QStringLiteral("1200")), "1200 | Bank | 180,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("9000")), "");
    EXPECT_EQ(lineOf(1, QStringLiteral("Auswahlzeitraum")), "Auswahlzeitraum: | 01.04.2025 - 30.06.2025");
}

// October to September, with bookings on both sides of the turn of the year.
class EvaluationBalanceSheetDeviatingYear : public EvaluationBalanceSheet
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.10"); }
    QString fiscalEnd() const override { return QStringLiteral("30.09"); }
    bool withBookings() const override { return false; }
};

TEST_F(EvaluationBalanceSheetDeviatingYear, FiscalYearOverTheTurnOfTheYearBalances)
{
    auto autumn = batch(*previous, 1);
    bookRow(*autumn, {2025, 10, 6}, "S", 1200, 8400, 300, 300, 0, 0, 0, 0, 0, 0, "Hallenmiete");
    bookRow(*autumn, {2026, 1, 12}, "S", 1000, 8400, 40, 40, 0, 0, 0, 0, 0, 0, "Getränke");
    autumn->Buchen(1);
    ASSERT_TRUE(SuSa(club(), period({2025, 10, 1}, {2026, 9, 30})));
    EXPECT_EQ(lineOf(1, QStringLiteral("Wirtschaftsjahr")), "Wirtschaftsjahr: 2025/2026");
    EXPECT_EQ(lineOf(1, QStringLiteral("1000")), "1000 | Kasse | 40,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 340,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("*** Salden")), "*** Salden | 340,00 | 340,00");
    // The calendar year 2026 alone holds only the January booking.
    ASSERT_TRUE(SuSa(club(), period({2026, 1, 1}, {2026, 9, 30})));
    EXPECT_EQ(lineOf(1, QStringLiteral("8400")), "8400 | Erlöse 19 % | 40,00");
}

} // namespace
