// The accounting root of an open club: made after the member root for the same login, on the club's accounting
// master database, with the user's record from the member side, and let go with the club.

#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "ProgramFolderFixture.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "tavoro/core/clsApplication.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QFileInfo>

using AccountingRoot = ProgramFolderFixture;

TEST_F(AccountingRoot, AClubOpensItsAccountingForTheLoginAndKeepsTheUsersLastClient)
{
    clsDatenbank *club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                                  QStringLiteral("TSV"), QString(), QString(), 1);
    ASSERT_NE(club, nullptr);
    // A new club has the empty fiscal-year database from which its years are made.
    EXPECT_TRUE(QFileInfo(club->PfadVEREIN + QStringLiteral("XXXX.mdb")).isFile());
    club->Username = QStringLiteral("admin");
    clsApplication *members = club->Application();
    ASSERT_NE(members, nullptr);
    clsDbLayer *memberDb = members->MITGL_DBLayer();
    const qint32 userId = memberDb->GetNewId(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("Test"),
                                             QStringLiteral("user"));
    {
        const writecheck::TestWrites planted("the accounting's user, planted");
        ASSERT_TRUE(memberDb->ExecuteSQL(QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (?, 'admin')"), {userId},
                                         QStringLiteral("Test"), QStringLiteral("user")));
    }

    clsFIBUApplication *accounting = club->ApplicationFIBU();
    ASSERT_NE(accounting, nullptr);
    EXPECT_EQ(accounting->LOGIN(), QStringLiteral("admin"));
    EXPECT_EQ(accounting->Databasename(), club->DatenbankFIBU);
    EXPECT_EQ(accounting->PfadFIBU(), club->PfadFIBU);
    EXPECT_EQ(club->ApplicationFIBU(), accounting);
    auto client = accounting->MANDANTEN()->Add(pattern::StatusNew);
    client->setNR(3001);
    client->setKURZNAME(QStringLiteral("TSV"));
    client->setWJ_VON(QStringLiteral("01.01"));
    client->setWJ_BIS(QStringLiteral("31.12"));
    client->setERSTES_BJ(conv::dateTime(QDate(2026, 1, 1)));
    client->setWKZ(QStringLiteral("EUR"));
    client->NeuesBuchungsjahr(2026);
    client->Apply();
    accounting->ChangeMandantbyColIndex(1);
    ASSERT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
    EXPECT_TRUE(QFileInfo(club->PfadFIBU + QStringLiteral("3001/2026.mdb")).isFile());

    // The next opening of the club works in the same client and year.
    club->CloseDatabase();
    accounting = club->ApplicationFIBU();
    ASSERT_NE(accounting, nullptr);
    ASSERT_TRUE(accounting->MyMandant());
    EXPECT_EQ(accounting->MyMandant()->NR(), 3001);
    ASSERT_TRUE(accounting->MyBuchungsjahr());
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2026);
    EXPECT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
}
