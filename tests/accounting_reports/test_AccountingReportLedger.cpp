// The printed balances against hledger's reckoning of the same stored rows: every account's "Saldo neu" on the
// account sheets of the whole year, and every account's debit and credit in the journals of both batches
// (collective tax accounts included).

#include "AccountingLedgerFixture.h"

namespace {

using namespace accreports;

using AccountingReportLedger = AccountingLedgerFixture;

TEST_F(AccountingReportLedger, AccountSheetsOfTheWholeYearCloseOnHledgersBalances)
{
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger is not installed";
    AccountSheetChoice choice;
    choice.chosenBatches = {first->ID(), second->ID()};
    ASSERT_EQ(printKontoblaetter(club(), choice), SheetRun::Printed);
    const auto expected = hledgerBalances();
    std::map<qint32, money::Amount> printed;
    for (qint16 i = 1; i <= drucker.Dokumente()->Count(); ++i) {
        auto d = drucker.Dokumente()->Item(i);
        const qint32 account = d->Name().mid(QStringLiteral("Kontoblatt ").size()).toInt();
        // The last figure row of the sheet: "Saldo neu" ends at 12 cm, "1.234,56 S" a debit balance.
        for (const PrintedRow &row : rows(*d))
            if (auto saldo = row.byRightEnd.find(120);
                saldo != row.byRightEnd.end() && (saldo->second.endsWith('S') || saldo->second.endsWith('H'))) {
                const QString text = saldo->second;
                const money::Amount value = amountOf(text.left(text.size() - 2));
                printed[account] = text.endsWith('S') ? value : -value; // debit positive, as hledger counts
            }
    }
    ASSERT_FALSE(printed.empty());
    for (const auto &[account, balance] : expected)
        EXPECT_EQ(printed[account].cents(), balance.cents()) << "Konto " << account;
    for (const auto &[account, balance] : printed)
        EXPECT_EQ(balance.cents(), expected.count(account) ? expected.at(account).cents() : 0) << "Konto " << account;
}

TEST_F(AccountingReportLedger, JournalsOfBothBatchesPostEveryAccountAsHledgerDoes)
{
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger is not installed";
    const auto expected = hledgerBalances();
    std::map<qint32, money::Amount> printed;
    for (const auto &batch : {first, second}) {
        ASSERT_TRUE(printJournal(club(), batch->ID()));
        for (const PrintedRow &row : rows(*document(1))) {
            // A booking line names its account in "Konto" (ending at 9.5 cm), a collective line too; the totals
            // lines name none.
            const auto konto = row.byRightEnd.find(95);
            if (konto == row.byRightEnd.end() || row.byRightEnd.count(130) + row.byRightEnd.count(150) == 0)
                continue;
            const qint32 account = konto->second.toInt();
            if (auto soll = row.byRightEnd.find(130); soll != row.byRightEnd.end())
                printed[account] += amountOf(soll->second);
            if (auto haben = row.byRightEnd.find(150); haben != row.byRightEnd.end())
                printed[account] -= amountOf(haben->second);
        }
    }
    // The journal shows the tax on the contra line apart; its collective lines post it to the tax accounts, so the
    // contra accounts' net and the tax accounts' collective amounts make up hledger's balances.
    for (const auto &[account, balance] : expected)
        EXPECT_EQ(printed[account].cents(), balance.cents()) << "Konto " << account;
}

} // namespace
