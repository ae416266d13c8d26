// Required rows: inserted when missing, brought into line when found by their key, and nothing else touched.
#include "SchemaFixture.h"

#include "platform/BasicConversions.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

const char *const programTable = R"(TABLE PROGRAMME
FIELD ID LONG
FIELD NAME TEXT 50
FIELD TITEL TEXT 100
FIELD KEY INTEGER
FIELD KZVISIBLE BOOLEAN
FIELD ERSTELLT DATETIME
FIELD RECHT LONG
INDEX PrimaryKey PRIMARY ID
INDEX NAME NAME
)";

// An empty value leaves the column alone; "\|" is a bar inside a value.
const char *const programRows = R"(ROWS PROGRAMME KEY NAME
COLUMNS ID:LONG | NAME:TEXT | TITEL:TEXT | KEY:INTEGER | KZVISIBLE:BOOLEAN | ERSTELLT:DATETIME
{NEWID} | CONTODAY | Übersicht | 1 | -1 | 01.02.2006
{NEWID} | CONADR | Vereins' Adressen | 1 | 0 |
{NEWID} | CONKASSE | Kasse \| Bank | 2 | -1 | 24.12.2006
)";

const char *const catalogueTable = R"(TABLE KATALOG
FIELD ID LONG
FIELD ART TEXT 50
FIELD NR DOUBLE
FIELD NAME TEXT 50
INDEX PrimaryKey PRIMARY ID
)";

const char *const catalogueRows = R"(ROWS KATALOG KEY ART NR
COLUMNS ID:LONG | ART:TEXT | NR:DOUBLE | NAME:TEXT
{NEWID} | KM | 1 | Telefon privat
{NEWID} | KM | 2.5 | Halbe Nummer
{NEWID} | WO | 1 | Nordstadt
)";

const char *const settingsTable = R"(TABLE EINSTELLUNGEN
FIELD ID LONG
FIELD VEREIN TEXT 255
INDEX PrimaryKey PRIMARY ID
)";

const char *const settingsRows = "ROWS EINSTELLUNGEN KEY ID\nCOLUMNS ID:LONG\n1\n";

const QString programs = QStringLiteral("SELECT ID, NAME, TITEL, KEY, KZVISIBLE, RECHT FROM PROGRAMME ORDER BY ID");

class RequiredRows : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        writeBaseDictionary("1");
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/PROGRAMME.table"), programTable);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/rows/PROGRAMME.rows"), programRows);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/KATALOG.table"), catalogueTable);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/rows/KATALOG.rows"), catalogueRows);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/tables/EINSTELLUNGEN.table"), settingsTable);
        writeDictionaryFile(QStringLiteral("MITGLIEDER/rows/EINSTELLUNGEN.rows"), settingsRows);
        // The accounting master database has a program table of its own with other rows.
        writeDictionaryFile(QStringLiteral("FIBU/tables/PROGRAMME.table"), programTable);
        writeDictionaryFile(QStringLiteral("FIBU/rows/PROGRAMME.rows"),
                            "ROWS PROGRAMME KEY NAME\nCOLUMNS ID:LONG | NAME:TEXT | TITEL:TEXT\n"
                            "{NEWID} | CONFIBU | Finanzbuchhaltung\n");
        ASSERT_TRUE(buildDictionary());
        ASSERT_TRUE(makeDatabase(memberPath()));
        ASSERT_EQ(m_errors.Count(), 0) << str(errorText());
    }
};

} // namespace

TEST_F(RequiredRows, NewDatabaseHoldsEachRowOnceAsWritten)
{
    auto db = openRaw(memberPath());
    ASSERT_TRUE(db);
    EXPECT_EQ(dump(*db, programs), QStringList({QStringLiteral("1|CONTODAY|Übersicht|1|true|NULL"),
                                                QStringLiteral("2|CONADR|Vereins' Adressen|1|false|NULL"),
                                                QStringLiteral("3|CONKASSE|Kasse | Bank|2|true|NULL")}));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT ERSTELLT FROM PROGRAMME WHERE NAME='CONKASSE'")).toDateTime(),
              conv::dateTime(QDate(2006, 12, 24)));
    EXPECT_TRUE(scalar(*db, QStringLiteral("SELECT ERSTELLT FROM PROGRAMME WHERE NAME='CONADR'")).isNull());
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ART, NR, NAME FROM KATALOG ORDER BY ID")),
              QStringList({QStringLiteral("KM|1|Telefon privat"), QStringLiteral("KM|2.5|Halbe Nummer"),
                           QStringLiteral("WO|1|Nordstadt")}));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID, VEREIN FROM EINSTELLUNGEN")), QStringList{QStringLiteral("1|NULL")});
    EXPECT_EQ(count(*db, QStringLiteral("PROGRAMME WHERE NAME='CONFIBU'")), 0) << "a row of another area";

    // The accounting master database gets its own row, and none of the member database's.
    ASSERT_TRUE(makeDatabase(fibuPath()));
    auto fibu = openRaw(fibuPath());
    ASSERT_TRUE(fibu);
    EXPECT_EQ(dump(*fibu, QStringLiteral("SELECT NAME, TITEL FROM PROGRAMME")),
              QStringList{QStringLiteral("CONFIBU|Finanzbuchhaltung")});
}

TEST_F(RequiredRows, UpgradeInsertsMissingRowsAndResetsFoundOnesByTheirKey)
{
    {
        // A club's changes since: a program renamed in other case with its own title and right, one removed, one of
        // its own; a catalogue entry renamed, one removed; the settings row lost; the club's name set.
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        for (const char *sql :
             {"UPDATE PROGRAMME SET NAME='contoday', TITEL='Meine Übersicht', KZVISIBLE=0, RECHT=105 WHERE ID=1",
              "DELETE FROM PROGRAMME WHERE NAME='CONADR'",
              "INSERT INTO PROGRAMME (ID, NAME, TITEL, KEY) VALUES (50, 'EIGENES', 'Eigenes Programm', 9)",
              "UPDATE KATALOG SET NAME='Festnetz' WHERE ART='km' AND NR=1", "DELETE FROM KATALOG WHERE ART='WO'",
              "UPDATE EINSTELLUNGEN SET VEREIN='TSV Hausen'"})
            ASSERT_TRUE(db->ExecuteSQL(QLatin1String(sql))) << sql << str(errorText());
    }
    setVersion(memberPath(), QStringLiteral("0"));
    auto db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());

    EXPECT_EQ(dump(*db, programs),
              QStringList({// found without regard to case: keeps its ID, its key as written and its right
                           QStringLiteral("1|contoday|Übersicht|1|true|105"),
                           QStringLiteral("3|CONKASSE|Kasse | Bank|2|true|NULL"),
                           QStringLiteral("50|EIGENES|Eigenes Programm|9|false|NULL"),
                           // inserted again under a new key, above every key in use
                           QStringLiteral("51|CONADR|Vereins' Adressen|1|false|NULL")}));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ART, NR, NAME FROM KATALOG ORDER BY ID")),
              QStringList({QStringLiteral("KM|1|Telefon privat"), QStringLiteral("KM|2.5|Halbe Nummer"),
                           QStringLiteral("WO|1|Nordstadt")}));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID, VEREIN FROM EINSTELLUNGEN")),
              QStringList{QStringLiteral("1|TSV Hausen")});
    EXPECT_EQ(count(*db, QStringLiteral("PROGRAMME WHERE NAME='CONFIBU'")), 0);

    // The public method does the same work outside an upgrade, and finds nothing left to do: no row changes and no
    // key is drawn for rows that exist.
    const QStringList before = dump(*db, programs);
    const QString counterRows = QStringLiteral("SELECT TABELLE, FELD, WERT FROM SATZZAEHLER ORDER BY TABELLE, FELD");
    const QStringList counters = dump(*db, counterRows);
    EXPECT_FALSE(m_root.AbgleichInhalte(db.get()));
    EXPECT_EQ(dump(*db, programs), before);
    EXPECT_EQ(dump(*db, counterRows), counters);
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

TEST_F(RequiredRows, TextsWithApostrophesAndQuotesAreFoundAndStoredAsWritten)
{
    writeDictionaryFile(QStringLiteral("VERSION"), "2\n");
    writeDictionaryFile(QStringLiteral("MITGLIEDER/rows/KATALOG.rows"), R"(ROWS KATALOG KEY ART NAME
COLUMNS ID:LONG | ART:TEXT | NAME:TEXT | NR:DOUBLE
{NEWID} | ME | O'Neil's "Kiosk" | 7
)");
    ASSERT_TRUE(buildDictionary());
    for (int run = 0; run < 2; ++run) {
        if (run == 1)
            setVersion(memberPath(), QStringLiteral("1"));
        auto db = open(memberPath());
        ASSERT_TRUE(db) << str(errorText());
        EXPECT_EQ(dump(*db, QStringLiteral("SELECT NAME, NR FROM KATALOG WHERE ART='ME'")),
                  QStringList{QStringLiteral("O'Neil's \"Kiosk\"|7")})
            << "run " << run;
    }
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

// Columns the club keeps (KEEP): the upgrade writes them into a row it inserts, never into one the club has, whatever
// the club made of them; the row's other columns are brought into line as before.
TEST_F(RequiredRows, KeptColumnsAreWrittenOnInsertOnly)
{
    writeDictionaryFile(QStringLiteral("VERSION"), "2\n");
    writeDictionaryFile(QStringLiteral("MITGLIEDER/rows/KATALOG.rows"), R"(ROWS KATALOG KEY ART NR KEEP NAME
COLUMNS ID:LONG | ART:TEXT | NR:DOUBLE | NAME:TEXT
{NEWID} | KM | 1 | Telefon privat
{NEWID} | WO | 1 | Nordstadt
)");
    writeDictionaryFile(QStringLiteral("MITGLIEDER/rows/PROGRAMME.rows"),
                        R"(ROWS PROGRAMME KEY NAME KEEP TITEL KZVISIBLE
COLUMNS ID:LONG | NAME:TEXT | TITEL:TEXT | KEY:INTEGER | KZVISIBLE:BOOLEAN
{NEWID} | CONTODAY | Übersicht | 1 | -1
)");
    ASSERT_TRUE(buildDictionary());
    {
        auto db = openRaw(memberPath());
        ASSERT_TRUE(db);
        for (const char *sql : {"UPDATE KATALOG SET NAME = 'Festnetz' WHERE ART = 'KM' AND NR = 1",
                                "DELETE FROM KATALOG WHERE ART = 'WO'",
                                "UPDATE PROGRAMME SET TITEL = 'Start', KZVISIBLE = 0, KEY = 7 WHERE NAME = 'CONTODAY'"})
            ASSERT_TRUE(db->ExecuteSQL(QLatin1String(sql))) << sql << str(errorText());
    }
    setVersion(memberPath(), QStringLiteral("1"));
    auto db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ART, NR, NAME FROM KATALOG ORDER BY ART, NR")),
              QStringList({QStringLiteral("KM|1|Festnetz"), QStringLiteral("KM|2.5|Halbe Nummer"),
                           QStringLiteral("WO|1|Nordstadt")}));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT TITEL, KEY, KZVISIBLE FROM PROGRAMME WHERE NAME = 'CONTODAY'")),
              QStringList{QStringLiteral("Start|1|false")});
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}
