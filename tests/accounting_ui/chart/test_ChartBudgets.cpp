// The budget maintenance: a budget proposed from the account's posted balance in whole hundreds (debit balances as
// negative budgets), for one account replacing its budgets, for many only where a budget is still empty, and the
// budgets cleared for every account.
#include "ChartFixture.h"

#include "accounting/chart/fFIBUEtatVorschlag.h"
#include "accounting/chart/fFIBUKontenrahmenEtats.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"
#include "WriteCheck.h"

#include <QCheckBox>
#include <QRadioButton>

using accounting::chart::fFIBUKontenrahmenEtats;

// Runs the budget window on four bookings whose balances lie at the edges of rounding to hundreds,
// and reads the resulting budgets back from the database. SetUp stores the bookings first and then
// hands the window the chart; a test moves to a row with onAccount and calls the window's proposal
// methods. answerProposal must come before the call that opens the dialog, because formScript is
// what answers it. Budgets planted by SQL go past the loaded chart, so the tests refresh it before
// they go on.
class ChartBudgets : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        if (HasFatalFailure())
            return;
        account(*previous, 8500, QStringLiteral("Spenden"), 2);
        auto target = batch(*previous, 1);
        // 4900: 1.249,99 on the debit side; 8400: 1.250,00 and 8500: 49,99 on the credit side.
        book(*target, {{2025, 2, 1}, QStringLiteral("S"), 4900, 1200, 1249.99, 1249.99});
        book(*target, {{2025, 2, 2}, QStringLiteral("S"), 1200, 8400, 1250.00, 1250.00});
        book(*target, {{2025, 2, 3}, QStringLiteral("S"), 1200, 8500, 49.99, 49.99});
        // The last argument leaves this booking unposted. If it counted, 8500 would stand at
        // 5049,99 and its proposal would be 5000, not 0.
        book(*target, {{2025, 2, 4}, QStringLiteral("S"), 1200, 8500, 5000.00, 5000.00, 0, 0, false});
        window = std::make_unique<fFIBUKontenrahmenEtats>();
        window->setParentObj(previous->Kontenrahmen());
    }
    void TearDown() override
    {
        // The window works on the fixture's chart, so it goes before the fixture is taken down.
        window.reset();
        ChartFixture::TearDown();
    }
    platform::DataGrid &grid() { return *window->grid(); }
    void onAccount(qint32 nr)
    {
        const auto chart = window->ParentObj();
        forms::showPosition(grid(), chart->GetPosByValue(QString::number(nr), clsFIBUKONTENItem::Prop::NR, true));
    }
    QString budgets(qint32 nr)
    {
        return QStringLiteral("%1|%2")
            .arg(stored(QStringLiteral("SELECT ETATLFTJAHR FROM KONTEN WHERE NR = ?"), {nr}).toDouble())
            .arg(stored(QStringLiteral("SELECT ETATKOMJAHR FROM KONTEN WHERE NR = ?"), {nr}).toDouble());
    }
    // The proposal dialog answered: the option of accounts, the two years and the clearing.
    void answerProposal(const char *accounts, bool currentYear, bool comingYear, bool clear)
    {
        // Captures by copy, because the script runs after this method has returned.
        formScript = [=](QDialog &form) {
            form.findChild<QRadioButton *>(QLatin1String(accounts))->setChecked(true);
            form.findChild<QCheckBox *>(QStringLiteral("chkEtatAktuellesJahr"))->setChecked(currentYear);
            form.findChild<QCheckBox *>(QStringLiteral("chkKommendesJahr"))->setChecked(comingYear);
            form.findChild<QCheckBox *>(QStringLiteral("chkLoeschen"))->setChecked(clear);
            click(form, "cmdStarten");
        };
    }

    std::unique_ptr<fFIBUKontenrahmenEtats> window;
};

TEST_F(ChartBudgets, TheListShowsThePostedBalanceAndTheBudgetsUnderTheYearsCaptions)
{
    EXPECT_EQ(grid().Column(QStringLiteral("IST"))->Caption(), QStringLiteral("Ist 2025"));
    EXPECT_EQ(grid().Column(QStringLiteral("ETAT2"))->Caption(), QStringLiteral("Etat 2026"));
    onAccount(8500);
    EXPECT_EQ(grid().Value(QStringLiteral("IST")).toString(), QStringLiteral("49,99 H")) << "ohne Ungebuchtes";
    // An account with neither bookings nor budgets shows blank cells, not zeros.
    onAccount(1576);
    EXPECT_EQ(grid().Value(QStringLiteral("IST")).toString(), QString());
    EXPECT_EQ(grid().Value(QStringLiteral("ETAT1")).toString(), QString());
}

TEST_F(ChartBudgets, AProposalRoundsTheBalanceToHundredsAndReplacesBothBudgetsOfTheAccount)
{
    // 1249,99 rounds down to 1200 and turns negative as a debit balance; 1250,00 lies halfway and
    // goes up to 1300; 49,99 falls to 0. 1576 has no bookings, so the 777 planted below is
    // replaced by 0 there too.
    const struct
    {
        qint32 account;
        const char *expected;
    } cases[] = {{4900, "-1200|-1200"}, {8400, "1300|1300"}, {8500, "0|0"}, {1576, "0|0"}};
    {
        const writecheck::TestWrites planted("budgets planted by hand");
        ASSERT_TRUE(year().ExecuteSQL(QStringLiteral("UPDATE KONTEN SET ETATLFTJAHR = 777, ETATKOMJAHR = 777"), {},
                                      QStringLiteral("Test"), QStringLiteral("budgets")));
    }
    window->ParentObj()->Refresh();
    for (const auto &c : cases) {
        onAccount(c.account);
        window->cmdVorschlag_Click();
        EXPECT_EQ(budgets(c.account), QLatin1String(c.expected)) << c.account;
        EXPECT_EQ(window->ParentObj()->Item(window->CurrentColIndex())->NR(), c.account) << "die Zeile bleibt";
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ChartBudgets, ProposingForAllFillsOnlyEmptyBudgetsOfTheChosenAccountsAndClearingEmptiesEvery)
{
    {
        // One budget is filled beforehand: the balance of 8400 would give 1300, so a remaining 500
        // shows that a filled budget is kept.
        const writecheck::TestWrites planted("budgets planted by hand");
        ASSERT_TRUE(year().ExecuteSQL(QStringLiteral("UPDATE KONTEN SET ETATKOMJAHR = 500 WHERE NR = 8400"), {},
                                      QStringLiteral("Test"), QStringLiteral("budgets")));
    }
    window->ParentObj()->Refresh();
    // This row must still be the current one after the four runs of the dialog, which the last
    // check confirms.
    onAccount(1000);
    // Cancelled: nothing.
    formScript = [](QDialog &form) { click(form, "cmdAbbrechen"); };
    window->cmdAlleVorschlagen_Click();
    EXPECT_EQ(budgets(4900), QStringLiteral("0|0"));

    // The defaults: profit-and-loss accounts, the coming year.
    formScript = [](QDialog &form) {
        auto &options = static_cast<accounting::chart::fFIBUEtatVorschlag &>(form);
        EXPECT_EQ(options.WelcheKonten(), 2);
        EXPECT_TRUE(options.EtatKommendesJahr());
        EXPECT_FALSE(options.EtatAktuellesJahr());
        click(form, "cmdStarten");
    };
    window->cmdAlleVorschlagen_Click();
    EXPECT_EQ(budgets(4900), QStringLiteral("0|-1200"));
    EXPECT_EQ(budgets(8400), QStringLiteral("0|500")) << "ein gesetzter Etat bleibt";
    EXPECT_EQ(budgets(8500), QStringLiteral("0|0"));
    EXPECT_EQ(budgets(1200), QStringLiteral("0|0")) << "Bilanzkonto";

    // 1200 holds 1250,00 + 49,99 - 1249,99 = 50,00 on the debit side, which becomes -100. The
    // coming year is not ticked, so its budget stays 0.
    answerProposal("optBilanz", true, false, false);
    window->cmdAlleVorschlagen_Click();
    EXPECT_EQ(budgets(1200), QStringLiteral("-100|0")) << "50,00 S, halb vom Nullpunkt weg";
    EXPECT_EQ(budgets(4900), QStringLiteral("0|-1200"));

    // Neither year is ticked and balance-sheet accounts are chosen, yet 4900 and 8400 are emptied
    // too: the clearing goes by neither setting.
    answerProposal("optBilanz", false, false, true);
    window->cmdAlleVorschlagen_Click();
    for (qint32 nr : {1200, 4900, 8400})
        EXPECT_EQ(budgets(nr), QStringLiteral("0|0")) << nr;
    EXPECT_EQ(window->ParentObj()->Item(window->CurrentColIndex())->NR(), 1000);
}
