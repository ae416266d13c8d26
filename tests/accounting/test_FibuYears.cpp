#include "dblayer/TableDefs.h"
#include "FibuFixture.h"
#include "PlantedLinks.h"
#include "WriteCheck.h"

#include <QFileInfo>

using FibuYears = FibuFixture;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(FibuYears, AClientsFirstAndNextYearGetTheirDatabases)
{
    auto client = newClient(3001, QStringLiteral("Verein"));
    // The first year is added before the client is saved, and written with it.
    auto first = client->NeuesBuchungsjahr(2025);
    ASSERT_TRUE(first);
    first->setID_MANDANT(999); // whatever the year holds, it is written under its client
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(first->Status(), pattern::StatusUnchanged);
    EXPECT_TRUE(QFileInfo(yearFile(3001, 2025)).isFile());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_MANDANT FROM BUCHUNGSJAHR WHERE ID = ?"), {first->ID()}).toInt(),
              client->ID());
    EXPECT_EQ(first->NAME(), QStringLiteral("2025"));
    EXPECT_EQ(first->VON(), fibuDay(2025, 1, 1));
    EXPECT_EQ(first->BIS(), fibuDay(2025, 12, 31));
    EXPECT_FALSE(first->KZABWEICHEND());

    auto next = client->NeuesBuchungsjahr(2026);
    EXPECT_FALSE(next->myDbLayer()) << "a year not saved yet has no database";
    next->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(QFileInfo(yearFile(3001, 2026)).isFile());
    EXPECT_TRUE(client->IstBJVorhanden(2026));
    EXPECT_FALSE(client->IstBJVorhanden(2027));
    // No leftover of the copy beside the databases.
    EXPECT_EQ(QDir(clubPath(QStringLiteral("FIBU/3001"))).entryList(QDir::Files),
              QStringList({QStringLiteral("2025.mdb"), QStringLiteral("2026.mdb")}));

    // The year's database holds the year's tables and is opened on first use.
    clsDbLayer *year = next->myDbLayer();
    ASSERT_TRUE(year);
    EXPECT_TRUE(year->IsOpen());
    EXPECT_EQ(year->DBName(), yearFile(3001, 2026));
    for (const char *table : {"KONTEN", "BUCHUNGEN", "STAPEL", "STEUERSAETZE", "ANLAGEN"})
        EXPECT_TRUE(year->TableExists(QString::fromLatin1(table))) << table;
    EXPECT_EQ(next->DBNameSave(), clubPath(QStringLiteral("FIBU/3001/2026_*.mdb")));
    EXPECT_EQ(next->BJ_PFAD(), clubPath(QStringLiteral("FIBU/3001/2026.MDB")));

    const auto years = client->Buchungsjahre(true);
    ASSERT_EQ(years->CountAll(), 2);
    EXPECT_EQ(years->Item(1)->JAHR(), 2025);
    EXPECT_EQ(years->Item(2)->JAHR(), 2026);
    EXPECT_EQ(client->AktuellesBuchungsjahr(), 2026);
}

TEST_F(FibuYears, ADuplicateYearIsRefusedAndLeavesTheExistingDatabaseAlone)
{
    auto client = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The existing year's database holds bookings by now.
    {
        clsDbLayer other;
        ASSERT_TRUE(other.OpenIt(yearFile(3001, 2025), false, true));
        {
            const writecheck::TestWrites planted("a batch planted by statement");
            ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME) VALUES (1, 1, 'Januar')")));
        }
    }
    const QByteArray before = bytesOf(yearFile(3001, 2025));

    auto twice = client->NeuesBuchungsjahr(2025);
    twice->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("wird nicht überschrieben")))
        << errorText();
    EXPECT_EQ(twice->Status(), pattern::StatusNew);
    EXPECT_EQ(twice->ID(), 0);
    EXPECT_EQ(bytesOf(yearFile(3001, 2025)), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 1);
    errors.Clear();

    // Without its file (a restore that brings the file itself) the row is refused by the database all the same.
    auto rowOnly = client->NeuesBuchungsjahr(2025);
    rowOnly->Apply(nullptr, true);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Das Buchungsjahr 2025 gibt es für diesen Mandanten schon."));
    EXPECT_EQ(bytesOf(yearFile(3001, 2025)), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 1);
}

// A new year's database lies under a name everybody knows: a link put there by anyone who may write the club folder
// refuses the year, naming the link, and what it points to stays as it was (a copy renamed over a link to nothing
// would have made the file it points to, and the year's bookings would have gone there).
TEST_F(FibuYears, ALinkAtTheNewYearsDatabaseNameRefusesTheYear)
{
    auto client = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const testfiles::Outside outside;
    const QString database = yearFile(3001, 2026);
    for (const testfiles::LinkTo to : testfiles::linkTargets) {
        SCOPED_TRACE(testfiles::described(to));
        ASSERT_TRUE(outside.plant(database, to));
        errors.Clear();
        auto year = client->NeuesBuchungsjahr(2026);
        year->Apply();
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
                  QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest und schreibt "
                                 "sie nicht. Bitte löschen Sie den Verweis.")
                      .arg(database));
        EXPECT_EQ(year->Status(), pattern::StatusNew);
        EXPECT_TRUE(QFileInfo(database).isSymLink());
        EXPECT_EQ(outside.changed(), "");
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 1);
    }
}

TEST_F(FibuYears, AFailedCreationLeavesNeitherRowNorFile)
{
    auto client = clientWithYears(3001, {});
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // No empty fiscal-year database anywhere.
    ASSERT_TRUE(QFile::remove(clubPath(QStringLiteral("XXXX.mdb"))));
    application->setPfadPROGRAMM(clubPath(QStringLiteral("nirgends/")));
    auto year = client->NeuesBuchungsjahr(2025);
    year->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(year->Status(), pattern::StatusNew);
    EXPECT_FALSE(QFileInfo::exists(yearFile(3001, 2025)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 0);
    errors.Clear();

    // The row refused after the file was made: the file goes again. Another user wrote the row in the meantime.
    application->setPfadPROGRAMM(platform::programFolder());
    const qint32 id = master().GetNewId(QStringLiteral("BUCHUNGSJAHR"), QStringLiteral("ID"), QStringLiteral("Test"),
                                        QStringLiteral("other"));
    {
        const writecheck::TestWrites planted("another user's change, made by hand");
        ASSERT_TRUE(
            master().ExecuteSQL(QStringLiteral("INSERT INTO BUCHUNGSJAHR (ID, ID_MANDANT, JAHR) VALUES (?, ?, ?)"),
                                {id, client->ID(), 2025}, QStringLiteral("Test"), QStringLiteral("other")));
    }
    year->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(year->Status(), pattern::StatusNew);
    EXPECT_FALSE(QFileInfo::exists(yearFile(3001, 2025)));
    EXPECT_EQ(QDir(clubPath(QStringLiteral("FIBU/3001"))).entryList(QDir::Files), QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 1);
}

TEST_F(FibuYears, ADeviatingYearRunsFromJulyToJune)
{
    auto client = clientWithYears(3010, {2025, 2026}, QStringLiteral("01.07"), QStringLiteral("30.06"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto years = client->Buchungsjahre(true);
    ASSERT_EQ(years->CountAll(), 2);
    const auto first = years->Item(1);
    EXPECT_EQ(first->NAME(), QStringLiteral("2025/2026"));
    EXPECT_EQ(first->VON(), fibuDay(2025, 7, 1));
    EXPECT_EQ(first->BIS(), fibuDay(2026, 6, 30));
    EXPECT_TRUE(first->KZABWEICHEND());
    EXPECT_EQ(years->Item(2)->VON(), fibuDay(2026, 7, 1));
    EXPECT_EQ(years->Item(2)->BIS(), fibuDay(2027, 6, 30));
    // The file is named after the year's first calendar year.
    EXPECT_TRUE(QFileInfo(yearFile(3010, 2025)).isFile());
    EXPECT_TRUE(QFileInfo(yearFile(3010, 2026)).isFile());

    // A year beginning on 01.03 ends on the last day of February, the 29th where there is one.
    auto spring = clientWithYears(3011, {2027}, QStringLiteral("01.03"), QStringLiteral("28.02"));
    EXPECT_EQ(spring->Buchungsjahre()->Item(1)->BIS(), fibuDay(2028, 2, 29));
    // A client whose fiscal year is no span of twelve months gets no year.
    auto broken = newClient(3012, QStringLiteral("Kaputt"), QStringLiteral("01.07"), QStringLiteral("31.12"));
    EXPECT_FALSE(broken->NeuesBuchungsjahr(2025));
}

TEST_F(FibuYears, DeletingAYearRemovesItsDatabaseAndCopiesThenItsRow)
{
    auto client = clientWithYears(3001, {2025, 2026});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    QFile copy(clubPath(QStringLiteral("FIBU/3001/2025_20261201.mdb")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    auto year = client->Buchungsjahre()->Item(1);
    ASSERT_TRUE(year->myDbLayer()->IsOpen());

    year->setStatus(pattern::StatusDeleted);
    year->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(QDir(clubPath(QStringLiteral("FIBU/3001"))).entryList(QDir::Files),
              QStringList{QStringLiteral("2026.mdb")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE JAHR = 2025")).toInt(), 0);
}

TEST_F(FibuYears, AYearOpenElsewhereIsNotDeleted)
{
    auto client = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    clsDbLayer otherUser;
    ASSERT_TRUE(otherUser.OpenIt(yearFile(3001, 2025), false, true));

    auto year = client->Buchungsjahre()->Item(1);
    year->setStatus(pattern::StatusDeleted);
    year->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_TRUE(QFileInfo(yearFile(3001, 2025)).isFile());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 1);

    // Once the other user has closed it, the delete goes through.
    otherUser.CloseIt();
    errors.Clear();
    year->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(QFileInfo::exists(yearFile(3001, 2025)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 0);
}

TEST_F(FibuYears, AYearWithoutItsClientHasNoPathsAndNoDatabase)
{
    auto client = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    auto year = client->Buchungsjahre()->Item(1);
    {
        const writecheck::TestWrites planted("another user's delete, made by hand");
        ASSERT_TRUE(master().ExecuteSQL(QStringLiteral("DELETE FROM MANDANTEN"), QStringLiteral("Test"),
                                        QStringLiteral("gone")));
    }
    EXPECT_TRUE(year->DBName().isEmpty());
    EXPECT_FALSE(year->myDbLayer());
    EXPECT_EQ(year->Stapel()->CountAll(), 0);
    EXPECT_GT(errors.Count(), 0);
}

TEST_F(FibuYears, ARowWithoutItsDatabaseLeavesTheFolderAlone)
{
    auto client = clientWithYears(3001, {});
    EXPECT_EQ(client->AktuellesBuchungsjahr(), 0);
    auto restored = client->NeuesBuchungsjahr(2024);
    restored->Apply(nullptr, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_GT(restored->ID(), 0);
    EXPECT_FALSE(QFileInfo::exists(clubPath(QStringLiteral("FIBU/3001"))));
    EXPECT_EQ(client->AktuellesBuchungsjahr(), 2024);
    client->setAktuellesBuchungsjahr(2023);
    EXPECT_EQ(client->AktuellesBuchungsjahr(), 2023);
    EXPECT_EQ(client->Status(), pattern::StatusUnchanged);
}

TEST_F(FibuYears, AnOlderYearDatabaseIsBroughtUpToTheDictionaryWhenTheYearOpens)
{
    auto client = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    {
        // A year database of an earlier program version, without the planned amounts.
        clsDbLayer older;
        ASSERT_TRUE(older.OpenIt(yearFile(3001, 2025), false, true));
        ASSERT_TRUE(older.ExecuteSQL(QStringLiteral("DROP TABLE PLANBETRAEGE")));
        {
            const writecheck::TestWrites planted("a year made to look as an earlier version left it");
            ASSERT_TRUE(older.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'")));
        }
    }
    auto year = client->Buchungsjahre()->Item(1);
    clsDbLayer *db = year->myDbLayer();
    ASSERT_TRUE(db && db->IsOpen()) << errorText();
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_TRUE(db->TableExists(QStringLiteral("PLANBETRAEGE")));
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // The upgrade's safety copy is one of the year's saved copies, which go with the year.
    const QDir folder(clubPath(QStringLiteral("FIBU/3001")));
    EXPECT_EQ(folder.entryList({QStringLiteral("2025_*.mdb")}, QDir::Files).size(), 1);
    year->setStatus(pattern::StatusDeleted);
    year->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList());
}

// A batch number is given once per fiscal year. A year database of an earlier version gets the unique index and
// the count of updates when the year opens; where its batches hold a number twice, the index is made without
// uniqueness and the upgrade's notes name the number, so that the year still opens.
TEST_F(FibuYears, AnOlderYearDatabaseTakesUniqueBatchNumbersUnlessItHoldsOneTwice)
{
    const struct
    {
        const char *what;
        qint32 client;
        std::vector<qint32> numbers;
        bool unique;
    } cases[] = {
        {"numbers apart", 3001, {1, 2}, true},
        {"a number twice", 3002, {4, 4}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto client = clientWithYears(c.client, {2025});
        ASSERT_EQ(errors.Count(), 0) << errorText();
        {
            // As an earlier version left it: a plain index on NR and no count of updates.
            clsDbLayer older;
            ASSERT_TRUE(older.OpenIt(yearFile(c.client, 2025), false, true));
            ASSERT_TRUE(older.ExecuteNative(QStringLiteral("DROP INDEX \"STAPEL.NR\""), {}, {}, {}));
            ASSERT_TRUE(older.ExecuteNative(QStringLiteral("CREATE INDEX \"STAPEL.NR\" ON STAPEL (NR)"), {}, {}, {}));
            ASSERT_TRUE(older.ExecuteNative(QStringLiteral("ALTER TABLE STAPEL DROP COLUMN ZR_VERSION"), {}, {}, {}));
            qint32 id = 0;
            for (const qint32 nr : c.numbers) {
                const writecheck::TestWrites planted("an older year's batches, planted by statement");
                ASSERT_TRUE(older.ExecuteSQL(
                    QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS) VALUES (?, ?, 'Alt', ?, ?)"),
                    {++id, nr, fibuDay(2025, 1, 1), fibuDay(2025, 1, 31)}, {}, {}));
            }
            {
                const writecheck::TestWrites planted("a year made to look as an earlier version left it");
                ASSERT_TRUE(
                    older.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = '16' WHERE FELD = 'VERSION'")));
            }
        }
        auto year = client->Buchungsjahre()->Item(1);
        clsDbLayer *db = year->myDbLayer();
        ASSERT_TRUE(db && db->IsOpen()) << errorText();
        EXPECT_TRUE(db->DDCAusfuehren());
        const std::optional<TableDef> batches = db->tableDefs().table(QStringLiteral("STAPEL"));
        ASSERT_TRUE(batches && batches->index(QStringLiteral("NR")));
        EXPECT_EQ(batches->index(QStringLiteral("NR"))->unique, c.unique);
        EXPECT_EQ(schema->Hinweise().join(QLatin1Char('\n')).contains(QStringLiteral("STAPEL.NR")), !c.unique)
            << schema->Hinweise().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(db->tableDefs().hasRowVersion(QStringLiteral("STAPEL")));
        EXPECT_EQ(errors.Count(), 0) << errorText();

        // A further batch with a number the year holds is refused by the batch's own check, unique index or not;
        // an older batch that shares its number is still saved.
        auto again = year->Stapel()->Add(pattern::StatusNew);
        again->setNR(c.numbers.front());
        again->setNAME(QStringLiteral("Neu"));
        again->setVON(fibuDay(2025, 3, 1));
        again->setBIS(fibuDay(2025, 3, 31));
        const ValCollectionPtr messages = again->Validate();
        ASSERT_EQ(messages->size(), 1);
        EXPECT_EQ(
            messages->at(0).Beschreibung,
            QStringLiteral("Die Stapelnummer %1 ist in diesem Buchungsjahr bereits vergeben.").arg(c.numbers.front()));
        EXPECT_EQ(messages->at(0).ART, vartWertNichtEindeutig);
        again->Apply();
        EXPECT_EQ(again->Status(), pattern::StatusNew);
        auto older = year->Stapel()->Item(1);
        older->setNAME(QStringLiteral("Alt, umbenannt"));
        older->Apply();
        EXPECT_EQ(older->Status(), pattern::StatusUnchanged);
        const DBRecordsetPtr renamed = db->OpenRecordset(QStringLiteral("SELECT NAME FROM STAPEL WHERE ID = ?"),
                                                         {older->ID()}, QStringLiteral("Test"), QStringLiteral("name"));
        ASSERT_TRUE(renamed && renamed->RecordCount() == 1);
        EXPECT_EQ(renamed->Value(0).toString(), QStringLiteral("Alt, umbenannt"));
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }
}
