// The upgrade of an existing member database to a newer dictionary: what it adds and changes, what it keeps, and
// the cases in which it must leave the database exactly as it was.
#include "OtherUser.h"
#include "SchemaFixture.h"

#include "FileBytes.h"
#include "LinkAtOpen.h"

#include "dblayer/DatabaseFileCheck.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace schematest;

namespace {

// Version 2 of the small dictionary: persons gain a field and an index; honours get a longer text, a number with
// decimals instead of a whole one, and a number where older data kept text.
const char *const personTableV2 = R"(TABLE PERSONEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD NAME1 TEXT 50
FIELD ORT TEXT 50
FIELD EMAIL TEXT 255
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR ADR_INR
INDEX NAME1 NAME1
)";

const char *const honourTableV2 = R"(TABLE EHRUNGEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD ZEICHEN1 TEXT 60
FIELD ZAHL1 DOUBLE
FIELD ZEICHEN2 LONG
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR ADR_INR
)";

const QString personRows = QStringLiteral("SELECT ID, ADR_INR, NAME1, ORT FROM PERSONEN ORDER BY ID");
const QString honourRows = QStringLiteral("SELECT ID, ADR_INR, ZEICHEN1, ZAHL1, ZEICHEN2 FROM EHRUNGEN ORDER BY ID");

class Upgrade : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        writeBaseDictionary("1");
        ASSERT_TRUE(buildDictionary());
        ASSERT_TRUE(makeDatabase(memberPath()));
        ASSERT_EQ(m_errors.Count(), 0) << str(errorText());
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        const auto run = [&](const char *sql) {
            ASSERT_TRUE(db->ExecuteSQL(QLatin1String(sql))) << sql << str(errorText());
        };
        run("INSERT INTO PERSONEN (ID, ADR_INR, NAME1, ORT) VALUES (11, 1, 'Müller', 'Hausen')");
        run("INSERT INTO PERSONEN (ID, ADR_INR, NAME1, ORT) VALUES (12, 2, 'O''Neil', NULL)");
        run("INSERT INTO PERSONEN (ID, ADR_INR, NAME1, ORT) VALUES (15, 3, 'Zander', 'Dorf')");
        run("INSERT INTO EHRUNGEN (ID, ADR_INR, ZEICHEN1, ZAHL1, ZEICHEN2) "
            "VALUES (21, 1, 'Goldene Ehrennadel', 25, '3')");
        run("INSERT INTO EHRUNGEN (ID, ADR_INR, ZEICHEN1, ZAHL1, ZEICHEN2) "
            "VALUES (22, 1, 'Silberne Ehrennadel', 10, NULL)");
        m_persons = dump(*db, personRows);
        m_honours = dump(*db, honourRows);
        ASSERT_EQ(m_persons.size(), 3);
        ASSERT_EQ(m_honours.size(), 2);
    }

    void writeVersion2()
    {
        writeDictionaryFile(QStringLiteral("VERSION"), "2\n");
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/PERSONEN.table"), personTableV2);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/EHRUNGEN.table"), honourTableV2);
    }

    QStringList m_persons;
    QStringList m_honours;
};

} // namespace

TEST_F(Upgrade, OlderDatabaseGainsFieldsAndIndexesAndKeepsEveryRowAndWhatTheDictionaryLacks)
{
    {
        // What a club added itself, or an older program left behind.
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        for (const char *sql :
             {"CREATE TABLE ALTDATEN (ID LONG, NOTIZ TEXT(50) COLLATE JET_DE)",
              "INSERT INTO ALTDATEN (ID, NOTIZ) VALUES (1, 'aus 1998')",
              "ALTER TABLE PERSONEN ADD COLUMN ALTFELD TEXT(50) COLLATE JET_DE",
              "UPDATE PERSONEN SET ALTFELD = 'alt' || ID",
              "ALTER TABLE EHRUNGEN ADD COLUMN URKUNDE TEXT(20) COLLATE JET_DE",
              "UPDATE EHRUNGEN SET URKUNDE = 'U' || ID", "CREATE INDEX \"PERSONEN.ORT\" ON PERSONEN (ORT)"})
            ASSERT_TRUE(db->ExecuteNative(QLatin1String(sql), {}, QString(), QString())) << sql << str(errorText());
    }
    const QByteArray oldFile = bytesOf(memberPath());
    writeVersion2();
    ASSERT_TRUE(buildDictionary());

    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("2"));

    // Rows, values and IDs survive; the new field is there and empty.
    EXPECT_EQ(dump(*db, personRows), m_persons);
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ALTFELD FROM PERSONEN ORDER BY ID")),
              QStringList({QStringLiteral("alt11"), QStringLiteral("alt12"), QStringLiteral("alt15")}));
    EXPECT_EQ(count(*db, QStringLiteral("PERSONEN WHERE EMAIL IS NULL")), 3);
    const std::optional<TableDef> persons = db->tableDefs().table(QStringLiteral("PERSONEN"));
    ASSERT_TRUE(persons);
    ASSERT_TRUE(persons->field(QStringLiteral("EMAIL")));
    EXPECT_EQ(persons->field(QStringLiteral("EMAIL"))->size, 255);
    ASSERT_TRUE(persons->index(QStringLiteral("NAME1")));
    EXPECT_EQ(persons->index(QStringLiteral("NAME1"))->fields, QStringList{QStringLiteral("NAME1")});
    EXPECT_FALSE(persons->index(QStringLiteral("NAME1"))->unique);
    EXPECT_TRUE(persons->index(QStringLiteral("PrimaryKey")));
    EXPECT_TRUE(persons->index(QStringLiteral("ADR_INR")));
    EXPECT_FALSE(persons->index(QStringLiteral("ORT"))) << "an index only in the database is dropped";

    // Changed size and types keep their values; the table keeps its own field and gets its indexes back.
    const std::optional<TableDef> honours = db->tableDefs().table(QStringLiteral("EHRUNGEN"));
    ASSERT_TRUE(honours);
    ASSERT_EQ(honours->fields.size(), 6u);
    EXPECT_EQ(honours->fields[2].name, QStringLiteral("ZEICHEN1"));
    EXPECT_EQ(honours->fields[2].size, 60);
    EXPECT_EQ(honours->fields[3].type, int(jetDouble));
    EXPECT_EQ(honours->fields[4].type, int(jetLong));
    EXPECT_EQ(honours->fields[5].name, QStringLiteral("URKUNDE"));
    EXPECT_EQ(dump(*db, honourRows), m_honours);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT ZEICHEN2 FROM EHRUNGEN WHERE ID=21")), QVariant(3));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT URKUNDE FROM EHRUNGEN ORDER BY ID")),
              QStringList({QStringLiteral("U21"), QStringLiteral("U22")}));
    EXPECT_TRUE(honours->index(QStringLiteral("PrimaryKey")));
    EXPECT_TRUE(honours->index(QStringLiteral("ADR_INR")));

    // The table the dictionary lacks stays with its data; both it and the extra fields are listed.
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID, NOTIZ FROM ALTDATEN")), QStringList{QStringLiteral("1|aus 1998")});
    const QString notes = m_root.Hinweise().join(QLatin1Char('\n'));
    EXPECT_EQ(m_root.Hinweise().size(), 3) << str(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("ALTDATEN"))) << str(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("PERSONEN.ALTFELD"))) << str(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("EHRUNGEN.URKUNDE"))) << str(notes);

    // The saved query is made anew over the changed tables and runs.
    EXPECT_EQ(
        dump(*db, QStringLiteral("SELECT ADR_INR, ZEICHEN1 FROM EHRUNGENALLEADRESSEN ORDER BY ADR_INR, ZEICHEN1")),
        QStringList({QStringLiteral("1|Goldene Ehrennadel"), QStringLiteral("1|Silberne Ehrennadel"),
                     QStringLiteral("2|NULL"), QStringLiteral("3|NULL")}));

    // The safety copy holds the state before the upgrade.
    const QString copy = safetyCopyOf(memberPath());
    ASSERT_TRUE(QFileInfo::exists(copy)) << str(copy);
    auto old = openRaw(copy);
    ASSERT_TRUE(old) << str(errorText());
    EXPECT_EQ(old->DatabaseVersion(), QStringLiteral("1"));
    EXPECT_EQ(dump(*old, personRows), m_persons);
    EXPECT_EQ(dump(*old, honourRows), m_honours);
    const std::optional<TableDef> oldPersons = old->tableDefs().table(QStringLiteral("PERSONEN"));
    ASSERT_TRUE(oldPersons);
    EXPECT_FALSE(oldPersons->field(QStringLiteral("EMAIL")));
    EXPECT_TRUE(oldPersons->index(QStringLiteral("ORT")));
    EXPECT_EQ(old->tableDefs().table(QStringLiteral("EHRUNGEN"))->fields[2].size, 30);
    old.reset();
    EXPECT_NE(bytesOf(memberPath()), oldFile);
}

TEST_F(Upgrade, ANumberFieldThatBecomesALargeWholeNumberKeepsItsValuesAndHoldsSixtyFourBits)
{
    // Version 2 keeps persons as they are and makes the honours' address number a whole number of 64 bits.
    writeDictionaryFile(QStringLiteral("VERSION"), "2\n");
    writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/EHRUNGEN.table"), R"(TABLE EHRUNGEN
FIELD ID LONG
FIELD ADR_INR BIGINT
FIELD ZEICHEN1 TEXT 30
FIELD ZAHL1 LONG
FIELD ZEICHEN2 TEXT 50
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR ADR_INR
)");
    ASSERT_TRUE(buildDictionary());
    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());

    const std::optional<TableDef> honours = db->tableDefs().table(QStringLiteral("EHRUNGEN"));
    ASSERT_TRUE(honours);
    ASSERT_TRUE(honours->field(QStringLiteral("ADR_INR")));
    EXPECT_EQ(honours->field(QStringLiteral("ADR_INR"))->type, int(jetBigInt));
    EXPECT_EQ(dump(*db, honourRows), m_honours);
    // 2^53 + 1 comes back as it went in; the old double field kept the nearest double.
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE EHRUNGEN SET ADR_INR = ? WHERE ID = 21"),
                               {qint64(9007199254740993LL)}, QString(), QString()))
        << str(errorText());
    const QVariant stored = scalar(*db, QStringLiteral("SELECT ADR_INR FROM EHRUNGEN WHERE ID = 21"));
    EXPECT_EQ(stored.typeId(), QMetaType::LongLong);
    EXPECT_EQ(stored.toLongLong(), 9007199254740993LL);
}

TEST_F(Upgrade, TableAndFieldNamesAreWrittenInUpperCase)
{
    {
        // SQLite changes only the case of a table name through another name.
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        for (const char *sql : {"ALTER TABLE PERSONEN RENAME TO umbenannt", "ALTER TABLE umbenannt RENAME TO personen",
                                "ALTER TABLE personen RENAME COLUMN NAME1 TO Name1"})
            ASSERT_TRUE(db->ExecuteNative(QLatin1String(sql), {}, {}, {})) << sql << str(errorText());
        ASSERT_EQ(db->tableDefs().table(QStringLiteral("PERSONEN"))->name, QStringLiteral("personen"));
    }
    setVersion(memberPath(), QStringLiteral("0"));
    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    const std::optional<TableDef> persons = db->tableDefs().table(QStringLiteral("PERSONEN"));
    ASSERT_TRUE(persons);
    EXPECT_EQ(persons->name, QStringLiteral("PERSONEN"));
    EXPECT_EQ(persons->fields[2].name, QStringLiteral("NAME1"));
    EXPECT_EQ(dump(*db, personRows), m_persons);
    EXPECT_TRUE(m_root.Hinweise().isEmpty()) << str(m_root.Hinweise().join(QLatin1Char('\n')));
}

// Rows that already break a new unique index must not keep the club closed: the upgrade goes through, that index
// is made as a plain one, and a note names the values. Once they are cleared, the next upgrade makes it unique.
TEST_F(Upgrade, UniqueIndexOverDuplicatesIsLeftPlainWithANoteUntilTheyAreCleared)
{
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        // The same place twice, written differently: texts are compared without regard to case.
        ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE PERSONEN SET ORT = 'HAUSEN' WHERE ID = 15")));
    }
    const auto writeDictionary = [this](const char *version) {
        writeDictionaryFile(QStringLiteral("VERSION"), version);
        // Persons keep their fields (indexes only); honours change a type and are rebuilt.
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/PERSONEN.table"), R"(TABLE PERSONEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD NAME1 TEXT 50
FIELD ORT TEXT 50
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR UNIQUE ADR_INR
INDEX ORT UNIQUE ORT
)");
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/EHRUNGEN.table"), R"(TABLE EHRUNGEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD ZEICHEN1 TEXT 60
FIELD ZAHL1 LONG
FIELD ZEICHEN2 TEXT 50
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR UNIQUE ADR_INR
INDEX ADR_INR_HOCH UNIQUE ADR_INR WHERE ZAHL1 > 20
)");
    };
    writeDictionary("2\n");
    ASSERT_TRUE(buildDictionary());
    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("2"));
    EXPECT_EQ(dump(*db, personRows).size(), 3);
    EXPECT_EQ(dump(*db, honourRows), m_honours);
    const auto index = [&db](const char *table, const char *name) {
        const std::optional<TableDef> found = db->tableDefs().table(QLatin1String(table));
        const IndexDef *made = found ? found->index(QLatin1String(name)) : nullptr;
        return made ? std::optional<IndexDef>(*made) : std::nullopt;
    };
    const struct
    {
        const char *table;
        const char *index;
        bool unique;
    } made[] = {
        {"PERSONEN", "ADR_INR", true},
        {"PERSONEN", "ORT", false},         // Hausen and HAUSEN; the place left empty is no duplicate
        {"EHRUNGEN", "ADR_INR", false},     // two honours of address 1, through the rebuild
        {"EHRUNGEN", "ADR_INR_HOCH", true}, // only one of them counts above 20
    };
    for (const auto &m : made) {
        const std::optional<IndexDef> found = index(m.table, m.index);
        ASSERT_TRUE(found) << m.table << "." << m.index;
        EXPECT_EQ(found->unique, m.unique) << m.table << "." << m.index;
    }
    EXPECT_EQ(index("EHRUNGEN", "ADR_INR_HOCH")->condition, QStringLiteral("\"ZAHL1\" > 20"));
    EXPECT_EQ(m_root.Hinweise(),
              QStringList({QStringLiteral("Der Index EHRUNGEN.ADR_INR ist nicht eindeutig angelegt worden, weil "
                                          "mehrere Zeilen dieselben Werte in ADR_INR haben: 1. Bitte bereinigen Sie "
                                          "diese Zeilen; bis dahin prüft nur das Programm beim Speichern, dass die "
                                          "Werte eindeutig sind."),
                           QStringLiteral("Der Index PERSONEN.ORT ist nicht eindeutig angelegt worden, weil mehrere "
                                          "Zeilen dieselben Werte in ORT haben: HAUSEN. Bitte bereinigen Sie diese "
                                          "Zeilen; bis dahin prüft nur das Programm beim Speichern, dass die Werte "
                                          "eindeutig sind.")}));

    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE PERSONEN SET ORT = 'Dorf' WHERE ID = 15")));
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE EHRUNGEN SET ADR_INR = 2 WHERE ID = 22")));
    db.reset();
    writeDictionary("3\n");
    ASSERT_TRUE(buildDictionary());
    db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("3"));
    for (const auto &m : made)
        EXPECT_TRUE(index(m.table, m.index)->unique) << m.table << "." << m.index;
    EXPECT_TRUE(m_root.Hinweise().isEmpty()) << str(m_root.Hinweise().join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------------------------------------------------------
// Refusals: the database stays byte for byte as it was, no safety copy is left, and one entry says why.

namespace {

class RefusedUpgrade;

struct Refusal
{
    const char *name;
    void (RefusedUpgrade::*spoil)(); // what happened to the database or the dictionary
    const char *reason;              // part of the one error entry
    const char *mentions;            // the file the entry names
};

class RefusedUpgrade : public Upgrade, public ::testing::WithParamInterface<Refusal>
{
public:
    void newerVersion() { setVersion(memberPath(), QStringLiteral("5")); }

    void areaWithoutTables()
    {
        setVersion(memberPath(), QStringLiteral("0"));
        QDir(QDir(dictionaryFolder()).filePath(QStringLiteral("MITGLIEDER"))).removeRecursively();
        writeDictionaryFile(QStringLiteral("VERSION"), "2\n");
        ASSERT_TRUE(buildDictionary());
    }

    // A table page of the file is overwritten, as a crash during a write on a network drive leaves it.
    void damagedPage()
    {
        setVersion(memberPath(), QStringLiteral("0"));
        qint64 offset = 0;
        {
            auto db = openRaw(memberPath());
            ASSERT_TRUE(db);
            const qint64 page =
                scalar(*db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='PERSONEN'")).toLongLong();
            const qint64 size = db->OpenNative(QStringLiteral("PRAGMA page_size"), {}, {}, {})->Value(0).toLongLong();
            ASSERT_GT(page, 1);
            offset = (page - 1) * size;
        }
        QFile file(memberPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        file.write(QByteArray(64, '\x7f'));
    }

    // Something in the way of the safety copy: without a sound copy nothing may change.
    void safetyCopyImpossible()
    {
        setVersion(memberPath(), QStringLiteral("0"));
        ASSERT_TRUE(QDir().mkpath(safetyCopyOf(memberPath()) + QStringLiteral("/belegt")));
    }

    void notADatabase()
    {
        QFile file(memberPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("Standard Jet DB").repeated(400));
    }

    // SQLite would take it for an empty database, and the upgrade would build a club in it.
    void oneByte()
    {
        QFile file(memberPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\n", 1);
    }

    // Another program's database under the club's name.
    void foreignDatabase()
    {
        ASSERT_TRUE(QFile::remove(memberPath()));
        clsDbLayer db;
        db.setErrors(&m_errors);
        ASSERT_TRUE(db.CreateDatabase(memberPath(), QString(), QString()));
        ASSERT_TRUE(db.OpenIt(memberPath(), false, true));
        ASSERT_TRUE(db.ExecuteNative(QStringLiteral("CREATE TABLE KUNDEN (ID INTEGER PRIMARY KEY, NAME TEXT)"), {},
                                     QString(), QString()));
        ASSERT_TRUE(
            db.ExecuteNative(QStringLiteral("INSERT INTO KUNDEN VALUES (1, 'Firma Meier')"), {}, QString(), QString()));
    }

    void withoutCounters()
    {
        setVersion(memberPath(), QStringLiteral("0"));
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->ExecuteNative(QStringLiteral("DROP TABLE SATZZAEHLER"), {}, QString(), QString()));
    }
};

const Refusal refusals[] = {
    {"DatabaseNewerThanDictionary", &RefusedUpgrade::newerVersion, "ist neuer als dieses Programm", "tavoro2005.mdb"},
    {"DictionaryWithoutTablesForTheArea", &RefusedUpgrade::areaWithoutTables,
     "keine Tabellen für den Bereich MITGLIEDER", "tavoro2005.mdb"},
    {"DamagedPage", &RefusedUpgrade::damagedPage, "beschädigt", "tavoro2005.mdb"},
    {"NotADatabase", &RefusedUpgrade::notADatabase, "kann nicht geöffnet werden", "tavoro2005.mdb"},
    {"SafetyCopyImpossible", &RefusedUpgrade::safetyCopyImpossible, "Sicherung", "tavoro2005_20261213.mdb"},
    {"OneByte", &RefusedUpgrade::oneByte, "ist zu kurz für eine Datenbank des Programms", "tavoro2005.mdb"},
    {"ForeignDatabase", &RefusedUpgrade::foreignDatabase,
     "keine Datenbank des Programms: ihr fehlen die Tabellen PARAMETER und SATZZAEHLER", "tavoro2005.mdb"},
    {"WithoutCounters", &RefusedUpgrade::withoutCounters,
     "keine Datenbank des Programms: ihr fehlt die Tabelle SATZZAEHLER", "tavoro2005.mdb"},
};

} // namespace

TEST_P(RefusedUpgrade, LeavesTheDatabaseAsItWasWithOneEntry)
{
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().spoil)());
    const QByteArray before = bytesOf(memberPath());
    const QDateTime modified = QFileInfo(memberPath()).lastModified();
    const QStringList filesBefore = filesIn(m_dir.path());
    m_errors.Clear();

    EXPECT_FALSE(open(memberPath()));
    ASSERT_EQ(m_errors.Count(), 1) << str(errorText());
    EXPECT_TRUE(m_errors.Item(1)->DescriptionOriginal.contains(QString::fromUtf8(GetParam().reason)))
        << str(errorText());
    EXPECT_TRUE(m_errors.Item(1)->DescriptionOriginal.contains(QLatin1String(GetParam().mentions))) << str(errorText());
    EXPECT_TRUE(bytesOf(memberPath()) == before) << "the file changed";
    EXPECT_EQ(QFileInfo(memberPath()).lastModified(), modified);
    EXPECT_EQ(filesIn(m_dir.path()), filesBefore);
    EXPECT_FALSE(m_root.DDCAusfuehren());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedUpgrade, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(Upgrade, FailureMidwayRollsBackEverythingAndSaysSo)
{
    // The new primary index cannot be made over honours that share an address (a plain unique index would be
    // left out with a note). The persons, upgraded before the honours, must lose their new field again.
    writeVersion2();
    writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/EHRUNGEN.table"), R"(TABLE EHRUNGEN
FIELD ID LONG
FIELD ADR_INR DOUBLE
FIELD ZEICHEN1 TEXT 30
FIELD ZAHL1 LONG
FIELD ZEICHEN2 TEXT 50
INDEX PrimaryKey PRIMARY ID
INDEX ADR_INR PRIMARY ADR_INR
)");
    ASSERT_TRUE(buildDictionary());
    const QByteArray before = bytesOf(memberPath());
    m_errors.Clear();

    EXPECT_FALSE(open(memberPath()));
    EXPECT_FALSE(m_root.DDCAusfuehren());
    // First the cause as the layer recorded it, then the upgrade's own entry: that nothing changed, and where the
    // safety copy is.
    ASSERT_EQ(m_errors.Count(), 2) << str(errorText());
    EXPECT_EQ(m_errors.Item(1)->Routine, QStringLiteral("DDCAbgleichen"));
    EXPECT_TRUE(m_errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("ADR_INR"))) << str(errorText());
    EXPECT_TRUE(m_errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("eindeutig"))) << str(errorText());
    const QString last = m_errors.Item(m_errors.Count())->DescriptionOriginal;
    EXPECT_EQ(m_errors.Item(m_errors.Count())->Objekt, QStringLiteral("clsDDCApplication"));
    EXPECT_TRUE(last.contains(QStringLiteral("Version 2"))) << str(last);
    EXPECT_TRUE(last.contains(QStringLiteral("unverändert"))) << str(last);
    EXPECT_TRUE(last.contains(safetyCopyOf(memberPath()))) << str(last);
    EXPECT_TRUE(QFileInfo::exists(safetyCopyOf(memberPath())));

    EXPECT_TRUE(bytesOf(memberPath()) == before) << "the file changed";
    auto db = openRaw(memberPath());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("1"));
    EXPECT_FALSE(db->tableDefs().table(QStringLiteral("PERSONEN"))->field(QStringLiteral("EMAIL")));
    EXPECT_FALSE(db->tableDefs().table(QStringLiteral("EHRUNGEN"))->index(QStringLiteral("ADR_INR"))->unique);
    EXPECT_EQ(dump(*db, personRows), m_persons);
    EXPECT_EQ(dump(*db, honourRows), m_honours);
    db.reset();

    // Once the data allow it, the same dictionary goes through.
    {
        auto fix = openRaw(memberPath());
        ASSERT_TRUE(fix->ExecuteSQL(QStringLiteral("UPDATE EHRUNGEN SET ADR_INR=2 WHERE ID=22")));
    }
    m_errors.Clear();
    db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("2"));
    EXPECT_TRUE(db->tableDefs().table(QStringLiteral("EHRUNGEN"))->index(QStringLiteral("ADR_INR"))->unique);
}

// ---------------------------------------------------------------------------------------------------------------
// Two users open the older database at the same time, each in a process of its own: the database is upgraded once,
// with one safety copy, and both open it.

TEST_F(Upgrade, TwoUsersOpeningAnOlderDatabaseTogetherUpgradeItOnceAndBothOpenIt)
{
    // The users start while this process has nothing of the files open.
    m_root.DDC_DBLayer()->CloseIt();
    const auto userWork = [this](const QString &command) -> QString {
        if (command != QLatin1String("oeffnen"))
            return QStringLiteral("unbekannt");
        m_errors.Clear();
        if (!m_root.DDC_DBLayer()->IsOpen() && !m_root.Initialize(ddcPath()))
            return QStringLiteral("abgewiesen") + errorText();
        clsDbLayer::setSchemaHook(&m_root);
        std::unique_ptr<clsDbLayer> db = open(memberPath());
        if (!db || m_errors.Count() > 0)
            return QStringLiteral("abgewiesen") + errorText();
        return QStringLiteral("offen %1 %2").arg(db->DDCAusfuehren() ? 1 : 0).arg(db->DatabaseVersion());
    };
    OtherUser users[2];
    for (OtherUser &user : users)
        ASSERT_TRUE(user.start(userWork));

    constexpr int rounds = 10;
    int upgrades = 0;
    int opened = 0;
    int refused = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        setVersion(memberPath(), QStringLiteral("0"));
        QFile::remove(safetyCopyOf(memberPath()));
        for (OtherUser &user : users)
            user.tell(QStringLiteral("oeffnen"));
        int upgradesThisRound = 0;
        for (OtherUser &user : users) {
            const QString answer = user.nextLine();
            if (answer.startsWith(QLatin1String("offen"))) {
                ++opened;
                EXPECT_TRUE(answer.endsWith(QLatin1String(" 1"))) << str(answer) << ": not at the new version";
                upgradesThisRound += answer.startsWith(QLatin1String("offen 1")) ? 1 : 0;
            } else {
                ++refused;
                ADD_FAILURE() << str(answer);
            }
        }
        upgrades += upgradesThisRound;
        EXPECT_EQ(upgradesThisRound, 1);
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db) << str(errorText());
        EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("1"));
        EXPECT_EQ(dump(*db, personRows), m_persons);
        EXPECT_EQ(dump(*db, honourRows), m_honours);
        EXPECT_TRUE(db->CheckIntegrity(QString(), QString())) << str(errorText());
        EXPECT_EQ(db->DatabaseVersion(safetyCopyOf(memberPath())), QStringLiteral("0"))
            << "the safety copy holds the database as it was before";
        db.reset();
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("*-journal")}, QDir::Files),
                  QStringList());
    }
    EXPECT_EQ(upgrades, rounds);
    EXPECT_EQ(opened, 2 * rounds);
    EXPECT_EQ(refused, 0);
    std::cout << "[ figures  ] " << rounds << " rounds of two users opening an older database together: " << upgrades
              << " upgrades, " << opened << " opened, " << refused << " refused\n";
}

namespace {

// The schema check a restore holds a backup against (ForeignObjectRefusal of the schema library's root).
class BackupSchema : public Upgrade
{
protected:
    QString refusal()
    {
        return m_root.ForeignObjectRefusal(memberPath(), QStringLiteral("die Sicherung"),
                                           checkDatabaseFile(memberPath(), false));
    }
};

} // namespace

// What the program makes and upgrades passes the check at every step: a database of the dictionary's version with a
// field the club kept; the same database once the dictionary is newer (its form only), and after its upgrade, which
// rebuilt a table for changed types (the dictionary's structure itself); and after a later upgrade that left a
// unique index plain over duplicates. An index of the dictionary's missing is named.
TEST_F(BackupSchema, WhatTheProgramMakesAndUpgradesPassesAndWhatItLacksIsNamed)
{
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->ExecuteNative(QStringLiteral("ALTER TABLE PERSONEN ADD COLUMN ALTFELD TEXT(50) COLLATE JET_DE"),
                                      {}, QString(), QString()));
        ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE PERSONEN SET ORT = 'HAUSEN' WHERE ID = 15")));
    }
    EXPECT_EQ(refusal(), QString());

    writeVersion2();
    ASSERT_TRUE(buildDictionary());
    EXPECT_EQ(refusal(), QString()) << "an older database of the program's form";
    ASSERT_TRUE(open(memberPath())) << str(errorText());
    EXPECT_EQ(refusal(), QString()) << "upgraded";

    writeDictionaryFile(QStringLiteral("VERSION"), "3\n");
    QString persons = QString::fromLatin1(personTableV2);
    persons.replace(QStringLiteral("INDEX NAME1 NAME1"), QStringLiteral("INDEX NAME1 NAME1\nINDEX ORT UNIQUE ORT"));
    writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/PERSONEN.table"), persons);
    ASSERT_TRUE(buildDictionary());
    {
        std::unique_ptr<clsDbLayer> db = open(memberPath());
        ASSERT_TRUE(db) << str(errorText());
        EXPECT_EQ(m_root.Hinweise().filter(QStringLiteral("PERSONEN.ORT")).size(), 1) << "left plain";
    }
    EXPECT_EQ(refusal(), QString()) << "a unique index left plain";

    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->ExecuteNative(QStringLiteral("DROP INDEX \"PERSONEN.NAME1\""), {}, QString(), QString()));
    }
    EXPECT_EQ(refusal(), QStringLiteral("Die Datei die Sicherung ist anders aufgebaut, als das Programm eine "
                                        "Mitgliederdatenbank anlegt (es fehlt: der Index PERSONEN.NAME1). Eine so "
                                        "veränderte Datenbank wird nicht übernommen."));
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

namespace {

// The upgrade's safety copy while someone of the club's group plants a link at its temporary name just before it is
// opened (he set the club's version back, so that the next user to open it upgrades it): the copy is never written
// through the link. The database of the user's own that the link points to keeps every byte and its mode; the upgrade
// whose copy met the link is refused with the copy named, and the club stays as it was; the next one, without a link,
// upgrades it.
class UpgradeSafetyCopy : public Upgrade
{
protected:
    void SetUp() override
    {
        Upgrade::SetUp();
        ASSERT_TRUE(m_private.isValid());
        m_victim = QDir(m_private.path()).filePath(QStringLiteral("privat.mdb"));
        ASSERT_TRUE(makeDatabase(m_victim));
        ASSERT_EQ(::chmod(QFile::encodeName(m_victim).constData(), 0600), 0);
        ASSERT_EQ(m_errors.Count(), 0) << str(errorText());
    }

    QTemporaryDir m_private;
    QString m_victim;
};

} // namespace

TEST_F(UpgradeSafetyCopy, ALinkPlantedAtTheCopysNameIsNeverWrittenThrough)
{
    const QByteArray victim = bytesOf(m_victim);
    const QString temporary = safetyCopyOf(memberPath()) + QStringLiteral(".tmp");
    setVersion(memberPath(), QStringLiteral("0"));
    m_errors.Clear();
    {
        testfiles::LinkAtOpen link(temporary, m_victim);
        std::unique_ptr<clsDbLayer> db = open(memberPath());
        EXPECT_GE(link.planted(), 1) << "the upgrade's copy met the link";
        EXPECT_FALSE(db);
        EXPECT_TRUE(errorText().contains(safetyCopyOf(memberPath()))) << str(errorText());
    }
    {
        auto raw = openRaw(memberPath());
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->DatabaseVersion(), QStringLiteral("0")) << "a refused upgrade changes nothing";
    }
    EXPECT_EQ(bytesOf(m_victim), victim);
    EXPECT_EQ(testfiles::mode(m_victim), mode_t(0600));

    m_errors.Clear();
    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
}
