#pragma once
// The fixture year of the accounting's printouts together with hledger's reckoning of its stored posted rows, for
// tests that hold a printout's figures against an independent tool.

#include "AccountingReportFixture.h"
#include "HledgerCheck.h"

#include "dblayer/clsDbLayer.h"

class AccountingLedgerFixture : public AccountingReportFixture
{
protected:
    std::map<qint32, money::Amount> hledgerBalances()
    {
        const QString journal = folder.filePath(QStringLiteral("jahr.journal"));
        EXPECT_TRUE(hledger::writeJournal(journal, hledger::storedJournal(*previous->myDbLayer())));
        EXPECT_EQ(hledger::check(journal), QString());
        QString failure;
        auto found = hledger::balances(journal, failure);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return found;
    }

    static money::Amount amountOf(const QString &text)
    {
        return money::Amount::fromText(text).value_or(money::Amount());
    }
};
