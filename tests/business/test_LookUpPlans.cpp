// The look-ups that lists, the member window, saves and runs make per member go through the index made for them.
// Each case runs the program's own code on a club whose child tables hold many rows per kind and few per member, as
// real clubs' do, records the statements it issues and reads SQLite's plan of each: a plan that scans a table, or
// takes another index (one that finds every member's rows of a kind), fails the case. Once as a club is before its
// first statistics, once with the statistics the program keeps (gathered as the previous session closed).

#include "ClubFixture.h"
#include "SqliteDatabase.h"
#include "StatementRecorder.h"

#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "tavoro/texts/clsTXORDNERItem.h"
#include "WriteCheck.h"

#include <functional>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

constexpr int members = 300;
// The member whose rows the cases read: not the first, whose rows lie first in every index.
constexpr int member = 150;

// SQLite's plan of a statement (its EXPLAIN QUERY PLAN lines), the values left unbound.
QStringList planOf(sqlite3 *db, const QString &sql)
{
    QStringList lines;
    sqlite3_stmt *explain = nullptr;
    const QByteArray text = QByteArray("EXPLAIN QUERY PLAN ") + sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &explain, nullptr) != SQLITE_OK)
        return {QStringLiteral("kein Plan: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    while (sqlite3_step(explain) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(explain, 3)));
    sqlite3_finalize(explain);
    return lines;
}

// Whether the statement reads the table by a condition on the column.
bool looksUp(const QString &sql, const QString &table, const QString &by)
{
    return QRegularExpression(QStringLiteral(R"(\b(FROM|JOIN|UPDATE)\s+"?%1"?(\s|$|,|\)))").arg(table),
                              QRegularExpression::CaseInsensitiveOption)
               .match(sql)
               .hasMatch() &&
           QRegularExpression(QStringLiteral(R"(\bWHERE\b.*\b%1\b)").arg(by), QRegularExpression::CaseInsensitiveOption)
               .match(sql)
               .hasMatch();
}

// A table the case reads by a column (a member's ADR_INR unless named), and the index (its name in the dictionary)
// its every such look-up must take.
struct Expected
{
    const char *table;
    const char *index;
    const char *by = "ADR_INR";
};

struct LookUp
{
    const char *what;
    std::function<void(clsADRESSEN &list, clsADRESSENItem &address)> run;
    std::vector<Expected> expected;
    int of = member; // the member the case works on
};

const std::vector<LookUp> &lookUps()
{
    static const std::vector<LookUp> cases{
        {"Telefon- und E-Mail-Spalte der Mitgliederliste",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             a.TelefonPrivat();
             a.EMailPrivat();
         },
         {{"KOMMUNIKATION", "ADR_INR_NR"}}},
        {"Kommunikation im Mitgliedsfenster",
         [](clsADRESSEN &, clsADRESSENItem &a) { a.Kommunikationen(); },
         {{"KOMMUNIKATION", "ADR_INR_NR"}}},
        {"Abteilungen",
         [](clsADRESSEN &, clsADRESSENItem &a) { a.Abteilungen(); },
         {{"ABTEILUNGEN", "ADR_INR_NR_ABTEILUNG"}}},
        {"Beitragsschlüssel einer Abteilung",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             for (const pattern::ItemPtr &membership : a.Abteilungen()->items())
                 static_cast<clsABTEILUNGENItem *>(membership.get())->Beitragsschluessel();
         },
         {{"BEITRAGSSCHLUESSEL", "ADR_INR_NR_ABTEILUNG"}}},
        {"Ehrungen, Funktionen und Merkmale",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             a.Ehrungen();
             a.Funktionen();
             a.Merkmale();
         },
         {{"EHRUNGEN", "ADR_INR"}, {"FUNKTIONEN", "ADR_INR"}, {"MERKMALE", "ADR_INR"}}},
        {"Änderungshistorie", [](clsADRESSEN &, clsADRESSENItem &a) { a.History(); }, {{"HISTORY", "ADR_INR"}}},
        {"Mitgliedskonto",
         [](clsADRESSEN &, clsADRESSENItem &a) { a.Kontobuchungen(); },
         {{"BJOURNAL", "ADR_INR_BS_NR_SOLL_HABEN_ART"}}},
        {"Briefordner der Adresse",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             for (const pattern::ItemPtr &folder : a.TXOrdner()->items())
                 static_cast<clsTXORDNERItem *>(folder.get())->TXOrdner();
         },
         {{"TXORDNER", "ADR_INR_ID_ID"}}},
        {"Speichern: abgeleitete Spalten und offener Saldo",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             a.setNAME2(QStringLiteral("geändert"));
             a.Apply(nullptr);
         },
         {{"KOMMUNIKATION", "ADR_INR_NR"}, {"BJOURNAL", "ADR_INR_BS_NR_SOLL_HABEN_ART"}}},
        {"Blättern: die nächsten Adressen vollständig",
         [](clsADRESSEN &list, clsADRESSENItem &) {
             for (qint32 position = 200; position <= 210; ++position)
                 list.Item(position);
         },
         {{"ADRESSEN", "PrimaryKey.PK", "ID"}}},
        {"Löschen: die Fehlerzeilen der Sollstellungen zur Adresse",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             a.setStatus(pattern::StatusDeleted);
             a.Apply(nullptr);
         },
         {{"SOLLSTELLUNG_LOG", "FEHLER_ADRINR", "FEHLER_ADRINR"}, {"ADRESSEN", "ZAHL_ADINR", "ZAHL_ADINR"}},
         members - 1},
        {"Mitgliedsnummer geändert: die Buchungen, die sie tragen",
         [](clsADRESSEN &, clsADRESSENItem &a) {
             a.setMITGL_NR(a.MITGL_NR() + 100000);
             a.Apply(nullptr);
         },
         {{"BJOURNAL", "MITGL_NR", "MITGL_NR"}, {"ADRESSEN", "ZAHL_ADINR", "ZAHL_ADINR"}}},
    };
    return cases;
}

class LookUpPlans : public ClubFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        const auto fill = [this](const QString &sql) {
            const writecheck::TestWrites planted("a generated club's rows, planted by statement");
            ASSERT_TRUE(db().ExecuteNative(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                        .arg(members) +
                    sql,
                {}, QStringLiteral("Test"), QStringLiteral("fill")))
                << errorText();
        };
        fill(
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, ZAHLART, "
                           "WKZ, KZEHEMALIG) SELECT i, i, i, i, 'Name ' || (i % 97), 'Vorname ' || i, 20000 + i, 'RE', "
                           "1, 0 FROM n"));
        // Everyone has a telephone and an e-mail address, every other one a mobile number.
        fill(
            QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) SELECT i * 3 + k, i, nr, 'Text ' || "
                           "i FROM n, (SELECT 0 AS k, 1 AS nr UNION ALL SELECT 1, 5 UNION ALL SELECT 2, 7) WHERE nr <> "
                           "7 OR i % 2 = 0"));
        fill(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) SELECT i * 2 + k, i, CASE k "
                            "WHEN 0 THEN 0 ELSE 1 + i % 3 END, 'A' FROM n, (SELECT 0 AS k UNION ALL SELECT 1)"));
        fill(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) SELECT i * 2 + k, "
                            "'B', i, CASE k WHEN 0 THEN 0 ELSE 1 + i % 3 END, 1 + k FROM n, (SELECT 0 AS k UNION ALL "
                            "SELECT 1)"));
        for (const char *table :
             {"EHRUNGEN (ID, ADR_INR, NR_EH)", "FUNKTIONEN (ID, ADR_INR, NR_FU)", "MERKMALE (ID, ADR_INR, NR)"})
            fill(QStringLiteral("INSERT INTO %1 SELECT i, i, 1 + i % 2 FROM n").arg(QLatin1String(table)));
        fill(
            QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, ADR_INR, DATENSATZ_ID) SELECT i * 3 + "
                           "k, 'ADRESSEN', 45000 + k, 'NAME1', i, i FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION "
                           "ALL SELECT 2)"));
        fill(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, ID_SOLLSTELLUNG) "
                            "SELECT i * 6 + k, i, '1', 45000 + k * 30, CASE WHEN k % 2 = 0 THEN 60 ELSE 0 END, CASE "
                            "WHEN k % 2 = 1 THEN 60 ELSE 0 END, 1 + k % 2, 1 + k / 2 FROM n, (SELECT 0 AS k UNION ALL "
                            "SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5)"));
        // Every member has lines of earlier debit-position runs; every tenth an error line that names him.
        fill(
            QStringLiteral("INSERT INTO SOLLSTELLUNG_LOG (ID, ID_SOLLSTELLUNG, ID_BJOURNAL, KZFEHLER, FEHLER_ADRINR) "
                           "SELECT i * 4 + k, 1 + k, CASE WHEN k < 3 THEN i * 6 + k ELSE 0 END, k = 3, CASE WHEN k = 3 "
                           "THEN i ELSE 0 END FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL "
                           "SELECT 3) WHERE k < 3 OR i % 10 = 0"));
        // Two folders of every address under the club's standard folder "Briefe" (1).
        fill(QStringLiteral("INSERT INTO TXORDNER (ID, ID_ID, ADR_INR, NAME, KZSTANDARD, KZVORLAGENORDNER) SELECT 10 + "
                            "i * 2 + k, 1, i, 'Ordner ' || k, 0, 0 FROM n, (SELECT 0 AS k UNION ALL SELECT 1)"));
        if (GetParam()) {
            // A session that ran every look-up closes; the next one opens with the statistics it left.
            runEveryLookUp();
            application.reset();
            open();
            ASSERT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'KOMMUNIKATION'")).toInt(),
                      0);
        }
    }

    std::shared_ptr<clsADRESSEN> memberList()
    {
        auto list = std::make_shared<clsADRESSEN>();
        list->setParent(application.get());
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        return list;
    }

    // The statements the case issues on its member.
    QStringList statementsOf(const LookUp &lookUp)
    {
        const auto list = memberList();
        const qint32 position =
            list->GetPosByValue(QString::number(lookUp.of), QStringLiteral("ADR_INR"), QString(), QString(), true);
        const auto address = list->Item(position);
        StatementRecorder recorder(db().database()->handle());
        lookUp.run(*list, *address);
        return recorder.statements();
    }

    // The look-ups that change nothing; the deletion works on a member of its own, after them.
    void runEveryLookUp()
    {
        for (const LookUp &lookUp : lookUps()) {
            if (lookUp.of == member)
                statementsOf(lookUp);
        }
    }
};

TEST_P(LookUpPlans, EveryLookUpOfAMemberTakesItsIndex)
{
    sqlite3 *handle = db().database()->handle();
    for (const LookUp &lookUp : lookUps()) {
        SCOPED_TRACE(lookUp.what);
        const QStringList statements = statementsOf(lookUp);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        for (const Expected &expected : lookUp.expected) {
            const QString table = QLatin1String(expected.table);
            const QString wanted = QStringLiteral("INDEX %1.%2").arg(table, QLatin1String(expected.index));
            int lookUpsSeen = 0;
            for (const QString &sql : statements) {
                if (!looksUp(sql, table, QLatin1String(expected.by)))
                    continue;
                const QStringList plan = planOf(handle, sql);
                for (const QString &line : plan) {
                    const bool concernsTable = QRegularExpression(QStringLiteral(R"(^(SCAN|SEARCH) %1\b)").arg(table))
                                                   .match(line)
                                                   .hasMatch() ||
                                               line.contains(QStringLiteral(" INDEX %1.").arg(table));
                    if (!concernsTable)
                        continue;
                    ++lookUpsSeen;
                    const qsizetype at = line.indexOf(wanted);
                    const bool takesIndex = at >= 0 && (at + wanted.size() == line.size() ||
                                                        line.at(at + wanted.size()) == QLatin1Char(' '));
                    EXPECT_TRUE(takesIndex) << table.toStdString() << ": " << sql.toStdString()
                                            << "\n  Plan: " << plan.join(QStringLiteral(" | ")).toStdString();
                }
            }
            EXPECT_GT(lookUpsSeen, 0) << "keine Abfrage auf " << table.toStdString() << " gesehen:\n"
                                      << statements.join(QLatin1Char('\n')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statistics, LookUpPlans, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "WithTheStatisticsOfTheLastSession" : "BeforeTheFirstStatistics";
                         });

// The statistics the query planner reads are kept by the program: an upgrade gathers them for every table, and a
// closing session brings them up to date for what it read, without waiting for other users of the folder.
class ClubStatistics : public ClubFixture
{
protected:
    void addMembers()
    {
        const writecheck::TestWrites planted("a generated club's rows, planted by statement");
        ASSERT_TRUE(db().ExecuteNative(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, ZAHLART, KZEHEMALIG) SELECT "
                "i, i, i, i, 'Name', 'RE', 0 FROM n; "),
            {}, QStringLiteral("Test"), QStringLiteral("fill")))
            << errorText();
        execute(
            QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) SELECT ID, ADR_INR, 1, '0561' FROM "
                           "ADRESSEN"));
    }

    qint64 statisticsOf(const QString &table)
    {
        if (!db().TableExists(QStringLiteral("sqlite_stat1")))
            return 0;
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = ?"), {table}).toLongLong();
    }
};

TEST_F(ClubStatistics, AnUpgradeGathersThemForEveryTableWithRows)
{
    addMembers();
    execute(QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'"));
    application.reset();
    open();
    EXPECT_TRUE(db().DDCAusfuehren());
    EXPECT_GT(statisticsOf(QStringLiteral("ADRESSEN")), 0);
    EXPECT_GT(statisticsOf(QStringLiteral("KOMMUNIKATION")), 0);
}

TEST_F(ClubStatistics, ClosingKeepsThemForTheTablesTheSessionRead)
{
    addMembers();
    EXPECT_EQ(statisticsOf(QStringLiteral("KOMMUNIKATION")), 0);
    clsADRESSEN list;
    list.setParent(application.get());
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN"));
    list.Item(7)->TelefonPrivat();
    application.reset();
    open();
    EXPECT_GT(statisticsOf(QStringLiteral("KOMMUNIKATION")), 0);
}

TEST_F(ClubStatistics, ClosingWhileAnotherUserWritesNeitherWaitsNorFails)
{
    addMembers();
    clsADRESSEN list;
    list.setParent(application.get());
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN"));
    list.Item(7)->TelefonPrivat();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer closing;
    closing.start();
    application.reset();
    // Far below the wait of the daily work (15 s), which a statement behind another user's write would take.
    EXPECT_LT(closing.elapsed(), 5000);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

} // namespace
