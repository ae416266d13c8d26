/*
 * Checks which client and fiscal year the application treats as current, and what a switch between
 * them stores. The tests write clients through the fixture and call Reload so that the application
 * reads them, then ask MyMandant and MyBuchungsjahr. A client comes from a forced number or else
 * from the user's last client, and its year from a forced number or else from the latest one.
 * ChangeMandantbyColIndex moves both and writes the choice to the user's record, from which a new
 * application object takes it up again.
 */
#include "FibuFixture.h"
#include "WriteCheck.h"

using FibuRoot = FibuFixture;

namespace {

qint32 storedLastClient(clsApplication &members)
{
    const DBRecordsetPtr rows = basAllgemein::DBLayer()->OpenRecordset(
        QStringLiteral("SELECT LETZTERMANDANT FROM [USER] WHERE LOGIN = 'admin'"), QStringLiteral("Test"),
        QStringLiteral("stored"));
    // -1 keeps a failed read or a missing user row apart from a stored 0.
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
}

} // namespace

TEST_F(FibuRoot, TheCurrentClientAndYearAreTheUsersLastClientAndItsLatestYear)
{
    clientWithYears(3001, {2024, 2025});
    clientWithYears(3002, {2025, 2026});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The client list is kept once read, so the rows just written need a Reload to be seen.
    application->Reload();

    // No last client yet, then one that no longer exists.
    EXPECT_FALSE(application->MyMandant());
    EXPECT_FALSE(application->MyBuchungsjahr());
    // Only the user object changes here, without Apply or Reload. An earlier empty answer is not
    // kept, because 3002 is found further down.
    user->setLETZTERMANDANT(4711);
    EXPECT_FALSE(application->MyMandant());
    EXPECT_FALSE(application->MyBuchungsjahr());

    user->setLETZTERMANDANT(3002);
    const auto client = application->MyMandant();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->NR(), 3002);
    const auto year = application->MyBuchungsjahr();
    ASSERT_TRUE(year);
    // 2026 is the later of the client's years 2025 and 2026.
    EXPECT_EQ(year->JAHR(), 2026);
    EXPECT_EQ(year->myDbLayer()->DBName(), yearFile(3002, 2026));
    // Kept once chosen.
    EXPECT_EQ(application->MyMandant(), client);
    EXPECT_EQ(application->MyBuchungsjahr(), year);

    // A forced year the client has, then one it does not have.
    application->setBuchungsjahrNummer(2025);
    // The forced number wins over the year 2026 that was already chosen and kept.
    ASSERT_TRUE(application->MyBuchungsjahr());
    EXPECT_EQ(application->MyBuchungsjahr()->JAHR(), 2025);
    application->setBuchungsjahrNummer(2030);
    // A forced year the client lacks gives no year at all, not the latest one. Setting 0 lifts the
    // force, and 2026 comes back.
    EXPECT_FALSE(application->MyBuchungsjahr());
    application->setBuchungsjahrNummer(0);
    ASSERT_TRUE(application->MyBuchungsjahr());
    EXPECT_EQ(application->MyBuchungsjahr()->JAHR(), 2026);

    // A forced client number before the user's.
    application->setMandantNummer(3001);
    // The year current until now belongs to client 3002. After it is dropped, the next question
    // picks 2025, the latest year of 3001.
    application->TerminateBuchungsjahr();
    EXPECT_EQ(application->MyMandant()->NR(), 3001);
    EXPECT_EQ(application->MyBuchungsjahr()->JAHR(), 2025);
    application->setMandantNummer(4711);
    // A forced number without a client does not fall back to the user's 3002.
    EXPECT_FALSE(application->MyMandant());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuRoot, SwitchingTheClientStoresItAsTheUsersLastAndTakesItsLatestYear)
{
    clientWithYears(3001, {2024, 2025});
    clientWithYears(3002, {});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    application->Reload();
    const auto clients = application->MANDANTEN();
    ASSERT_EQ(clients->CountAll(), 2);

    // Positions count from 1, so 1 is client 3001 and 2 is client 3002.
    application->ChangeMandantbyColIndex(1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(application->MyMandant()->NR(), 3001);
    EXPECT_EQ(application->MyBuchungsjahr()->JAHR(), 2025);
    // Read from the table, not from the user object, so it proves that the switch was saved.
    EXPECT_EQ(storedLastClient(*members), 3001);

    // A client without fiscal years is current without a year.
    application->ChangeMandantbyColIndex(2);
    EXPECT_EQ(application->MyMandant()->NR(), 3002);
    // Year 2025 of the client left behind must not stay current.
    EXPECT_FALSE(application->MyBuchungsjahr());
    EXPECT_EQ(storedLastClient(*members), 3002);

    // No client at that position: nothing changes.
    application->ChangeMandantbyColIndex(7);
    EXPECT_EQ(application->MyMandant()->NR(), 3002);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // The next start opens the same client.
    application.reset();
    open();
    ASSERT_TRUE(application->MyMandant());
    EXPECT_EQ(application->MyMandant()->NR(), 3002);
}

TEST_F(FibuRoot, SwitchingYearsClosesTheCurrentYearsDatabase)
{
    clientWithYears(3001, {2024, 2025});
    application->Reload();
    application->ChangeMandantbyColIndex(1);
    const auto latest = application->MyBuchungsjahr();
    ASSERT_TRUE(latest);
    ASSERT_TRUE(latest->myDbLayer()->IsOpen());

    application->setBuchungsjahrNummer(2024);
    const auto earlier = application->MyBuchungsjahr();
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->JAHR(), 2024);
    EXPECT_EQ(earlier->myDbLayer()->DBName(), yearFile(3001, 2024));
    // The year left behind has let its file go: it can be deleted now.
    latest->setStatus(pattern::StatusDeleted);
    // The test still holds the year object, so the switch itself must have closed the database and
    // not the end of the object.
    latest->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(QFileInfo::exists(yearFile(3001, 2025)));
}

TEST_F(FibuRoot, AllYearsOfAllClientsComeByClientAndYear)
{
    // Client 3002 is created first and gets its years in reverse. The list is expected with 2025
    // before 2026 inside that client, and with 3001 last, so it does not follow the client
    // numbers.
    const auto second = clientWithYears(3002, {2026, 2025});
    const auto first = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto years = application->ALLE_BUCHUNGSJAHRE();
    ASSERT_EQ(years->CountAll(), 3);
    EXPECT_EQ(years->Item(1)->ID_MANDANT(), second->ID());
    EXPECT_EQ(years->Item(1)->JAHR(), 2025);
    EXPECT_EQ(years->Item(2)->JAHR(), 2026);
    EXPECT_EQ(years->Item(3)->ID_MANDANT(), first->ID());
    // A year of that list finds its client by its own reference.
    EXPECT_EQ(years->Item(3)->GetMandant()->NR(), 3001);
    EXPECT_FALSE(application->Databasename().isEmpty());
    EXPECT_EQ(application->DBUsername(), QStringLiteral("admin"));
}

TEST_F(FibuRoot, TheClientsAreReadOnceAndAgainAfterReload)
{
    clientWithYears(3001, {});
    application->Reload();
    ASSERT_EQ(application->MANDANTEN()->CountAll(), 1);
    // Another user adds a client.
    const qint32 id = master().GetNewId(QStringLiteral("MANDANTEN"), QStringLiteral("ID"), QStringLiteral("Test"),
                                        QStringLiteral("other"));
    {
        // The guard lasts to the end of the block and covers just the statement written past the
        // objects.
        const writecheck::TestWrites planted("another user's change, made by hand");
        ASSERT_TRUE(
            master().ExecuteSQL(QStringLiteral("INSERT INTO MANDANTEN (ID, NR, KURZNAME) VALUES (?, 3002, 'B')"), {id},
                                QStringLiteral("Test"), QStringLiteral("other")));
    }
    // Still 1 although the table now holds two clients: the list is not read again by asking for
    // it.
    EXPECT_EQ(application->MANDANTEN()->CountAll(), 1);
    application->Reload();
    EXPECT_EQ(application->MANDANTEN()->CountAll(), 2);
}

TEST_F(FibuRoot, WithoutAUserRecordTheSwitchHappensAndItsStoreIsReported)
{
    clientWithYears(3001, {2025});
    // The fixture's application is replaced by one that is initialized with nullptr in the last
    // place, so it has no user to take a last client from.
    application.reset();
    application = std::make_unique<clsFIBUApplication>();
    application->setErrors(&errors);
    application->setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
    application->Initialize(clubPath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"), QString(),
                            QString(), nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(application->MyMandant());
    application->ChangeMandantbyColIndex(1);
    EXPECT_EQ(application->MyMandant()->NR(), 3001);
    EXPECT_EQ(application->MyBuchungsjahr()->JAHR(), 2025);
    // The failed store gives exactly one message, and the switch checked above stands all the
    // same.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("ChangeMandantbyColIndex"));
}
