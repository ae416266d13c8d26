// What the upgrade does with the data of a member database made from the real dictionary: the saved queries the
// selections read, and the fixed data repairs. The accounting databases get none of the member repairs.
#include "platform/BasicConversions.h"
#include "SchemaFixture.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

class RealMemberDatabase : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        ASSERT_TRUE(buildDictionary(realDictionaryFolder()));
        ASSERT_TRUE(makeDatabase(memberPath()));
        ASSERT_EQ(m_errors.Count(), 0) << str(errorText());
    }

    static void run(clsDbLayer &db, std::initializer_list<const char *> statements)
    {
        for (const char *sql : statements) {
            const writecheck::TestWrites planted("an older club's rows, planted by statement");
            ASSERT_TRUE(db.ExecuteSQL(QString::fromUtf8(sql))) << sql;
        }
    }
};

} // namespace

TEST_F(RealMemberDatabase, SavedQueriesGiveEveryAddressWithItsEntriesOrNulls)
{
    auto db = openRaw(memberPath());
    ASSERT_TRUE(db);
    // Catalogue numbers repeat across kinds (there is also a salutation 1 and a communication kind 1): the views must
    // pick the entry of their own kind.
    run(*db, {"INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (1001, 'EH', 1, 'Ehrennadel in Gold')",
              "INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (1002, 'EH', 2, 'Ehrenmitglied')",
              "INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (1003, 'WO', 5, 'Nordstadt')",
              "INSERT INTO STAMM1 (ID, ART, NR, NAME, JB) VALUES (1010, 'B', 10, 'Erwachsene', 120)",
              "INSERT INTO STAMM1 (ID, ART, NR, NAME, JB) VALUES (1011, 'A', 10, 'Fußball', 0)",
              "INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, WOHNGEBIET) VALUES (1, 1, 'Müller', 5)",
              "INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, WOHNGEBIET) VALUES (2, 2, 'Ohne', NULL)",
              "INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, WOHNGEBIET) VALUES (3, 3, 'Zander', 1)",
              "INSERT INTO EHRUNGEN (ID, ART, ADR_INR, NR_EH, DATUM1) VALUES (501, 'EH', 1, 1, #05/01/2001#)",
              "INSERT INTO EHRUNGEN (ID, ART, ADR_INR, NR_EH) VALUES (502, 'EH', 3, 2)",
              "INSERT INTO EHRUNGEN (ID, ART, ADR_INR, NR_EH) VALUES (503, 'EH', 3, 1)",
              "INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (701, 'B', 1, 0, 10)"});

    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ADR_INR, NR_EH, EH_NAME, ID FROM EHRUNGENALLEADRESSEN "
                                       "ORDER BY ADR_INR, NR_EH")),
              QStringList({QStringLiteral("1|1|Ehrennadel in Gold|501"), QStringLiteral("2|NULL|NULL|NULL"),
                           QStringLiteral("3|1|Ehrennadel in Gold|503"), QStringLiteral("3|2|Ehrenmitglied|502")}));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT DATUM1 FROM EHRUNGENALLEADRESSEN WHERE ID=501")).toDate(),
              QDate(2001, 5, 1));

    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ADR_INR, NAME FROM WOHNGEBIETEALLEADRESSEN ORDER BY ADR_INR")),
              QStringList({QStringLiteral("1|Nordstadt"), QStringLiteral("2|NULL"), QStringLiteral("3|NULL")}));

    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ADR_INR, NR_BS, Name, JB FROM BEITRAGSSCHLUESSELALLEADRESSEN "
                                       "ORDER BY ADR_INR")),
              QStringList({QStringLiteral("1|10|Erwachsene|120"), QStringLiteral("2|NULL|NULL|NULL"),
                           QStringLiteral("3|NULL|NULL|NULL")}));
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

TEST_F(RealMemberDatabase, UpgradeRepairsFlagsGenderPayersBalancesAndEmptyCommunication)
{
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        run(*db,
            {// ID, member number, member flag, gender, payer, payer flag, open balances
             "INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, MITGLIED, GESCHLECHT, ZAHL_ADINR, ZAHLER, OFFEN, "
             "OFFEN_ZAHLER) VALUES (1, 1, 0, -1, 'f', 0, 0, 99, 99)",
             "INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, MITGLIED, GESCHLECHT, ZAHL_ADINR, ZAHLER, OFFEN, "
             "OFFEN_ZAHLER) VALUES (2, 2, NULL, -1, 'F', NULL, 0, NULL, NULL)",
             "INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, MITGLIED, GESCHLECHT, ZAHL_ADINR, ZAHLER, OFFEN, "
             "OFFEN_ZAHLER) VALUES (3, 3, 17, 0, 'M', 3, 0, 0, 0)",
             // paid for by address 3
             "INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, MITGLIED, GESCHLECHT, ZAHL_ADINR, ZAHLER, OFFEN, "
             "OFFEN_ZAHLER) VALUES (4, 4, 18, 0, 'W', 3, -1, 7, 8)",
             "INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, MITGLIED, GESCHLECHT, ZAHL_ADINR, ZAHLER, OFFEN, "
             "OFFEN_ZAHLER) VALUES (5, 5, 19, -1, 'x', 5, 0, 0, 0)",
             // address 3: debits 70 + 50 and a credit of 100 of dues kinds; donations do not count
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (1, 3, '1', 70, 0)",
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (2, 3, '4', 50, 0)",
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (3, 3, '3', 0, 100)",
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (4, 3, '2', 500, 0)",
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (5, 3, '2', 0, 30)",
             // address 2: a donation only; address 4 is no payer; address 5 was only debited, its credit left empty
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (6, 2, '2', 50, 0)",
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (7, 4, '1', 30, 0)",
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (8, 5, '1', 50, NULL)",
             "INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 1, 1, NULL)",
             "INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (2, 1, 5, '')",
             "INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (3, 1, 5, 'info@tsv-hausen.de')"});
    }
    setVersion(memberPath(), QStringLiteral("0"));

    auto db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ADR_INR, MITGLIED, GESCHLECHT, ZAHL_ADINR, ZAHLER, OFFEN, OFFEN_ZAHLER "
                                       "FROM ADRESSEN ORDER BY ID")),
              QStringList({QStringLiteral("1|false|W|1|true|0|0"), QStringLiteral("2|false|W|2|true|0|0"),
                           QStringLiteral("3|true|M|3|true|20|20"), QStringLiteral("4|true|W|3|false|30|20"),
                           QStringLiteral("5|true|x|5|true|50|50")}));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID FROM KOMMUNIKATION")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(count(*db, QStringLiteral("BJOURNAL")), 8);
}

// The open amounts the upgrade writes are the journal's to the cent, as their one writer reckons them everywhere: an
// account settled by amounts whose sum as doubles is off by a trace holds exactly 0, so that "nothing open" finds it.
TEST_F(RealMemberDatabase, UpgradeWritesTheOpenAmountsOfSettledAccountsAsExactlyZero)
{
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        run(*db, {"INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, OFFEN, OFFEN_ZAHLER) VALUES (1, 1, 1, 5, 5)",
                  "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, OFFEN, OFFEN_ZAHLER) VALUES (2, 2, 2, 5, 5)",
                  "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, OFFEN, OFFEN_ZAHLER) VALUES (3, 3, 3, 5, 5)",
                  // paid for by address 3
                  "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, OFFEN, OFFEN_ZAHLER) VALUES (4, 4, 3, 5, 5)",
                  // 0.1 + 0.2 paid with 0.3 (as doubles 5.55e-17 left)
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (1, 1, '1', 0.1, 0)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (2, 1, '1', 0.2, 0)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (3, 1, '3', 0, 0.3)",
                  // 0.3 paid with 0.1 and 0.2 (-5.55e-17)
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (4, 2, '1', 0.3, 0)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (5, 2, '3', 0, 0.1)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (6, 2, '3', 0, 0.2)",
                  // 0.1 + 30.3 paid with 30.4 (3.55e-15)
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (7, 3, '1', 0.1, 0)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (8, 3, '4', 30.3, 0)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (9, 3, '3', 0, 30.4)",
                  "INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (10, 4, '1', 12.5, 0)"});
    }
    setVersion(memberPath(), QStringLiteral("0"));

    auto db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ADR_INR, OFFEN, OFFEN_ZAHLER FROM ADRESSEN ORDER BY ID")),
              QStringList({QStringLiteral("1|0|0"), QStringLiteral("2|0|0"), QStringLiteral("3|0|0"),
                           QStringLiteral("4|12.5|0")}));
    EXPECT_EQ(
        scalar(*db, QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE OFFEN <= 0 AND OFFEN_ZAHLER <= 0")).toInt(), 3);
}

// The upgrade that brings the rights of backups, restores, imports and exports into an older club grants them to
// every user who could start the program (who holds any right), once: what an administrator withdraws afterwards
// stays withdrawn at the next upgrade.
TEST_F(RealMemberDatabase, UpgradeGrantsTheRightsOfFormerlyOpenFunctionsToEveryUserOnce)
{
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        run(*db, {"DELETE FROM RECHTE WHERE NR IN (117, 118, 130, 131, 132, 133)",
                  "INSERT INTO [USER] (ID, LOGIN) VALUES (1, 'vorstand')",
                  "INSERT INTO [USER] (ID, LOGIN) VALUES (2, 'kassierer')",
                  // no right at all: could not start the program before and gets nothing now
                  "INSERT INTO [USER] (ID, LOGIN) VALUES (3, 'ehemalig')",
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, 50)",
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 102)",
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (3, 2, 116)",
                  // a right held before the catalogue named it is not given twice
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (4, 2, 130)",
                  // a row of a user who is gone grants nothing
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (5, 9, 102)"});
    }
    setVersion(memberPath(), QStringLiteral("17"));
    const QString rights = QStringLiteral("SELECT ID_USER, NR_RECHT FROM RECHTEZUORDNUNG ORDER BY ID_USER, NR_RECHT");
    {
        auto db = open(memberPath());
        ASSERT_TRUE(db) << str(errorText());
        EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
        EXPECT_EQ(dump(*db, rights),
                  QStringList({"1|50", "1|102", "1|117", "1|118", "1|130", "1|131", "1|132", "1|133", "2|116", "2|117",
                               "2|118", "2|130", "2|131", "2|132", "2|133", "9|102"}));
        EXPECT_EQ(count(*db, QStringLiteral("RECHTE WHERE NR IN (117, 118, 130, 131, 132, 133)")), 6);
        run(*db, {"DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = 2 AND NR_RECHT = 131"});
    }
    setVersion(memberPath(), QStringLiteral("18"));
    auto db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG WHERE ID_USER = 2 AND NR_RECHT = 131"))
                  .toInt(),
              0);
}

// The version whose settings window began to test "Grundeinstellungen ändern" grants it, on the upgrade of an older
// club, to the users who administer users (who could give it to themselves anyway), and to nobody else: a user who
// may only look at the donations changes the club's bank account no longer.
TEST_F(RealMemberDatabase, UpgradeGrantsTheRightToChangeTheSettingsToTheAdministratorsOfUsers)
{
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        run(*db, {"INSERT INTO [USER] (ID, LOGIN) VALUES (1, 'vorstand')",
                  "INSERT INTO [USER] (ID, LOGIN) VALUES (2, 'spenden')",
                  "INSERT INTO [USER] (ID, LOGIN) VALUES (3, 'kassierer')",
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, 51)",
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 2, 120)",
                  // held already: not given twice
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (3, 3, 51)",
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (4, 3, 53)",
                  // a row of a user who is gone grants nothing
                  "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (5, 9, 51)"});
    }
    setVersion(memberPath(), QStringLiteral("23"));
    auto db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID_USER, NR_RECHT FROM RECHTEZUORDNUNG ORDER BY ID_USER, NR_RECHT")),
              QStringList({"1|51", "1|53", "2|120", "3|51", "3|53", "9|51"}));
    // The granted row belongs to no group and carries the time of the upgrade; no user is logged in to name.
    const DBRecordsetPtr granted = db->OpenRecordset(
        QStringLiteral(
            "SELECT ID_USERGRUPPE, LUSER, LAENDERUNG FROM RECHTEZUORDNUNG WHERE ID_USER = 1 AND NR_RECHT = 53"),
        QString(), QString());
    ASSERT_TRUE(granted && !granted->Eof());
    EXPECT_EQ(granted->Value(0).toInt(), 0);
    EXPECT_TRUE(granted->IsNull(1));
    EXPECT_EQ(granted->Value(2).toDateTime(), conv::dateTime(QDate(2026, 12, 13), QTime(9, 30)));
}

TEST_F(RealMemberDatabase, AccountingMasterDatabaseGetsNoRepair)
{
    ASSERT_TRUE(makeDatabase(fibuPath()));
    {
        // Tables of the member database's names in the accounting master database are no member data.
        auto fibu = openRaw(fibuPath());
        ASSERT_TRUE(fibu);
        for (const char *sql :
             {"CREATE TABLE ADRESSEN (ID LONG, ADR_INR DOUBLE, MITGL_NR DOUBLE, MITGLIED BIT NOT NULL DEFAULT 0, "
              "GESCHLECHT TEXT(50), ZAHL_ADINR DOUBLE, ZAHLER BIT NOT NULL DEFAULT 0, OFFEN DOUBLE, "
              "OFFEN_ZAHLER DOUBLE)",
              "INSERT INTO ADRESSEN VALUES (1, 1, 0, -1, 'f', 0, 0, 5, 5)",
              // The accounting's own table of that name: its clients' notes.
              "INSERT INTO KOMMUNIKATION (ID, KOMTEXT) VALUES (1, '')"}) {
            const writecheck::TestWrites planted("an older club's rows, planted by statement");
            ASSERT_TRUE(fibu->ExecuteNative(QLatin1String(sql), {}, {}, {})) << sql << str(errorText());
        }
    }
    const QByteArray before = bytesOf(fibuPath());
    {
        auto fibu = openRaw(fibuPath());
        EXPECT_TRUE(m_root.AdjustData(fibu.get()).isNull());
    }
    EXPECT_TRUE(bytesOf(fibuPath()) == before) << "the file changed";

    // Nor does the upgrade repair them; it keeps the foreign table and lists it.
    const QString rows = QStringLiteral("SELECT * FROM ADRESSEN");
    setVersion(fibuPath(), QStringLiteral("0"));
    auto fibu = open(fibuPath());
    ASSERT_TRUE(fibu) << str(errorText());
    EXPECT_EQ(dump(*fibu, rows), QStringList{QStringLiteral("1|1|0|true|f|0|false|5|5")});
    EXPECT_EQ(count(*fibu, QStringLiteral("KOMMUNIKATION")), 1);
    EXPECT_EQ(m_root.Hinweise().size(), 1) << str(m_root.Hinweise().join(QLatin1Char('\n')));
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

TEST_F(RealMemberDatabase, FiscalYearBookingsWithoutTaxKeyCarryTheAmountOfTheirSide)
{
    const QString fiscalYear = path(QStringLiteral("2006.mdb"));
    ASSERT_TRUE(makeDatabase(fiscalYear));
    auto db = openRaw(fiscalYear);
    ASSERT_TRUE(db);
    for (const char *sql :
         {"INSERT INTO BUCHUNGEN (ID, NR_STEUER, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO) "
          "VALUES (1, 0, 'S', 119, 100, 19, 1776)",
          "INSERT INTO BUCHUNGEN (ID, NR_STEUER, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO) "
          "VALUES (2, 0, 'H', 100, 119, 19, 1776)",
          "INSERT INTO BUCHUNGEN (ID, NR_STEUER, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO) "
          "VALUES (3, 3, 'S', 119, 100, 19, 1776)"}) {
        const writecheck::TestWrites planted("an older year's bookings, planted by statement");
        ASSERT_TRUE(db->ExecuteNative(QLatin1String(sql), {}, {}, {})) << sql << str(errorText());
    }
    EXPECT_TRUE(m_root.AdjustData(db.get()).isNull());
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID, NR_STEUER, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, "
                                       "STEUERKONTO FROM BUCHUNGEN ORDER BY ID")),
              QStringList({QStringLiteral("1|0|S|119|119|0|0"), QStringLiteral("2|0|H|119|119|0|0"),
                           QStringLiteral("3|3|S|119|100|19|1776")}));
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}
