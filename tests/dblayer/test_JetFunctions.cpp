// Jet statements run on SQLite, translated exactly as the database layer does it, with the Jet functions, LIKE and
// the German collation registered on an in-memory database.
#include "jet/JetFunctions.h"
#include "jet/JetTranslator.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct DatabaseCloser
{
    // sqlite3_close_v2 also accepts a connection that still has statements and frees it once the
    // last of them is finalized, so the order in which the two kinds of handle are released does
    // not matter.
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};

struct StatementFinalizer
{
    // Finalizing on every way out of the scope matters, since a statement left open would keep its
    // read or write on the database going.
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A value as the test expects it: null, a number or a text.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    // The storage class is asked for before the value is read, because sqlite3_column_text may
    // convert the value and the type is undefined afterwards.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        // Integers arrive as LongLong while the tables of cases write plain int; sameValue bridges
        // the two.
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    // Texts and also blobs come out as text. The byte length is passed along, so the text does not
    // end at an embedded zero.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

// An in-memory database with the Jet functions; statements go through jet::translate first.
class JetDatabase
{
public:
    JetDatabase()
    {
        sqlite3 *raw = nullptr;
        const int rc = sqlite3_open(":memory:", &raw);
        // The handle goes to m_db before the result is checked: sqlite3_open may return one even
        // on failure, and a member already constructed is released when the constructor throws.
        m_db.reset(raw);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot open the test database");
        // A failed registration is only remembered, so that a test can assert it through
        // registered() and does not meet it as an exception.
        m_registered = jet::registerFunctions(m_db.get());
    }

    bool registered() const { return m_registered; }
    // Ownership stays with m_db; the pointer is valid only as long as this object lives.
    sqlite3 *handle() const { return m_db.get(); }

    // Runs a statement as written (SQLite SQL); for the fixture's tables.
    void execRaw(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied and released before the throw. The
            // pointer can also be null, hence the substitute text.
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(message + " in: " + sql);
        }
    }

    // Translates and runs a Jet statement; all rows of all columns, or the error text in *error.
    QList<QVariantList> query(const QString &jetSql, QString *error = nullptr)
    {
        QList<QVariantList> rows;
        // The translated bytes are kept in a variable because prepare takes a pointer and a
        // length, and the length counts UTF-8 bytes, not characters. Only the first statement of
        // the text would be prepared; nothing after a semicolon runs.
        const QByteArray sql = jet::translate(jetSql).toUtf8();
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
            setError(error, sql);
            return rows;
        }
        // When prepare fails, raw is null and there is nothing to release, so the handle takes
        // over only after that check.
        StatementHandle statement(raw);
        int rc = SQLITE_ROW;
        // Statements without rows, such as INSERT or DELETE, do their work in the first step and
        // end the loop at once with SQLITE_DONE.
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(statement.get()); ++c)
                row.push_back(columnValue(statement.get(), c));
            rows.push_back(row);
        }
        // Errors raised by a function or a constraint appear only while stepping. Rows read before
        // the error are still returned, so callers have to look at the error text and not at the
        // number of rows.
        if (rc != SQLITE_DONE)
            setError(error, sql);
        return rows;
    }

    // First column of the first row. The text <no row> stands for an empty result and also for a
    // statement that failed, and so differs from SQL NULL, which is an invalid QVariant.
    QVariant scalar(const QString &jetSql, QString *error = nullptr)
    {
        const QList<QVariantList> rows = query(jetSql, error);
        return rows.isEmpty() || rows.front().isEmpty() ? QVariant(QStringLiteral("<no row>")) : rows.front().front();
    }

    // The first column of all rows as text. An error is added as one more entry, so a comparison
    // with the expected list fails and shows the message.
    QStringList texts(const QString &jetSql)
    {
        QStringList result;
        QString error;
        for (const QVariantList &row : query(jetSql, &error))
            result.push_back(row.value(0).toString());
        if (!error.isEmpty())
            result.push_back(QStringLiteral("ERROR: ") + error);
        return result;
    }

    // The error message a statement fails with; empty when it runs.
    QString errorOf(const QString &jetSql)
    {
        // The statement really runs, so inserts and deletes checked this way have changed the
        // table afterwards.
        QString error;
        query(jetSql, &error);
        return error;
    }

private:
    void setError(QString *error, const QByteArray &sql)
    {
        // SQLite keeps only the message of the latest call on the connection, so it is read before
        // anything else is done there.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db.get()));
        // A caller that passes a pointer judges the error itself; without one, the error counts as
        // a test failure on the spot.
        if (error)
            *error = message;
        else
            ADD_FAILURE() << message.toStdString() << " in: " << sql.toStdString();
    }

    DatabaseHandle m_db;
    bool m_registered = false;
};

// The member table as the schema declares it: texts collate German, dates are serials, Booleans -1/0.
class JetFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables below use the collation JET_DE, so without the registration there is no point
        // in going on; the failed ASSERT also skips the test body.
        ASSERT_TRUE(db.registered());
        // The gaps are needed by the tests: row 2 has no BETRAG, row 3 no GEBTAG and row 4 no
        // VORNAME. Müller and MÜLLER are equal to the collation while Muller is not, and row 4
        // lies at noon of row 2's day.
        db.execRaw("CREATE TABLE ADRESSEN (ID INTEGER PRIMARY KEY, NAME1 TEXT(50) COLLATE JET_DE, "
                   "VORNAME TEXT(50) COLLATE JET_DE, GEBTAG REAL, BETRAG REAL, KZMITGLIED INTEGER)");
        // 20.05.1970 = 25708, 31.12.2026 = 46387
        db.execRaw("INSERT INTO ADRESSEN VALUES (1, 'Müller', 'Hans', 25708, 12.5, -1), "
                   "(2, 'MÜLLER', 'Anna', 46387, NULL, 0), (3, 'Muller', 'Eva', NULL, 3, -1), "
                   "(4, 'Meier', NULL, 46387.5, 1234.5, 0)");
        // The words come in near pairs that differ only by case (Apfel, apfel), by an umlaut
        // (Äpfel, Öl against Ober) or by ß (Straße, Strasse). Without a declared order they would
        // sort by bytes, umlauts after Zebra.
        db.execRaw("CREATE TABLE WORTE (ID INTEGER PRIMARY KEY, WORT TEXT(50) COLLATE JET_DE)");
        db.execRaw("INSERT INTO WORTE (WORT) VALUES ('Zebra'), ('Äpfel'), ('Straße'), ('apfel'), ('Öl'), ('Ober'), "
                   "('Apfel'), ('Strasse')");
    }

    // Only the test of date serials sets a fixed time. Clearing it after each test gives the
    // others the real clock again, even when that test ends early.
    void TearDown() override { platform::setFixedNow(QDateTime()); }

    // GoogleTest builds a new fixture object for each test, so each gets its own in-memory
    // database and may delete rows or add tables.
    JetDatabase db;
};

// ---------------------------------------------------------------------------------------------------------------
// Values of single statements
// ---------------------------------------------------------------------------------------------------------------

struct ScalarCase
{
    const char *jet;
    QVariant expected; // invalid: NULL
};

// An invalid QVariant is what columnValue makes of SQL NULL. It is not the same as "", which Nz
// without a second argument gives.
const QVariant Null;

// Numbers compare by value whatever their storage class (46387 and 46387.0); texts exactly.
::testing::AssertionResult sameValue(const QVariant &actual, const QVariant &expected)
{
    // Double and LongLong come from columnValue, Int from the literals in the tables of cases.
    const auto isNumber = [](const QVariant &v) {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
    };
    const auto show = [](const QVariant &v) {
        return v.isValid() ? QStringLiteral("%1 (%2)").arg(v.toString(), QString::fromLatin1(v.typeName()))
                           : QStringLiteral("NULL");
    };
    // Stays false when one side is a number and the other a text, so CStr(1.5) must really give a
    // text and Len a number. An invalid value equals only another invalid one. For numbers the
    // tolerance grows with the size: at a date serial near 46369 it is about 0.00005 days, some
    // four seconds, and below 1 it is a fixed 1e-9.
    bool same = false;
    if (!expected.isValid() || !actual.isValid())
        same = expected.isValid() == actual.isValid();
    else if (isNumber(expected) && isNumber(actual))
        same =
            std::fabs(actual.toDouble() - expected.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(expected.toDouble()));
    else if (!isNumber(expected) && !isNumber(actual))
        same = actual.toString() == expected.toString();
    if (same)
        return ::testing::AssertionSuccess();
    // The type name is printed beside the value, because a text 12 and a number 12 would otherwise
    // look alike in the message.
    return ::testing::AssertionFailure() << "got " << show(actual).toStdString() << ", expected "
                                         << show(expected).toStdString();
}

void expectValues(JetDatabase &db, std::initializer_list<ScalarCase> cases)
{
    // The checks are EXPECT, so one wrong case does not hide those after it.
    for (const ScalarCase &c : cases) {
        QString error;
        const QVariant actual = db.scalar(QString::fromUtf8(c.jet), &error);
        // A failing statement is reported here with its message; the value check after it then
        // fails as well, since scalar returns <no row>.
        EXPECT_TRUE(error.isEmpty()) << c.jet << ": " << error.toStdString();
        EXPECT_TRUE(sameValue(actual, c.expected))
            << c.jet << "\n  as SQLite: " << jet::translate(QString::fromUtf8(c.jet)).toStdString();
    }
}

TEST_F(JetFunctionsTest, TextColumnsCompareWithoutCaseButWithAccents)
{
    // Müller, MÜLLER and Muller lie between MEIER and N, while Meier equals the lower bound and
    // falls out, so three remain. In the IN list only 'meier' hits, for Hans is a first name. Of
    // the eight words only Apfel and apfel coincide, which leaves 7 distinct ones. The class [ä]
    // takes Ä but not A.
    expectValues(db, {
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 = 'müller'", 2},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 = \"MÜLLER\"", 2},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 = 'muller'", 1},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 > 'MEIER' AND NAME1 < 'N'", 3},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 IN ('hans', 'meier')", 1},
                         // ß sorts with ss but, like an umlaut, is a letter of its own.
                         {"SELECT COUNT(*) FROM WORTE WHERE WORT = 'STRASSE'", 1},
                         {"SELECT COUNT(*) FROM WORTE WHERE WORT = 'STRAßE'", 1},
                         {"SELECT COUNT(*) FROM WORTE WHERE WORT = 'apfel'", 2},
                         {"SELECT COUNT(*) FROM WORTE WHERE WORT = 'äpfel'", 1},
                         {"SELECT COUNT(DISTINCT WORT) FROM WORTE", 7},
                         {"SELECT MIN(WORT) FROM WORTE WHERE WORT LIKE '[ä]*'", "Äpfel"},
                     });
}

TEST_F(JetFunctionsTest, OrderByFollowsGermanDictionaryOrder)
{
    // Apfel and apfel are equal; their bytes decide between them to make the result exact.
    EXPECT_EQ(db.texts("SELECT WORT FROM WORTE ORDER BY WORT, WORT COLLATE BINARY"),
              QStringList({"Apfel", "apfel", "Äpfel", "Ober", "Öl", "Strasse", "Straße", "Zebra"}));
    // DESC applies to the first key only. The second stays ascending, so Apfel still comes before
    // apfel, as the byte of A is lower than that of a.
    EXPECT_EQ(db.texts("SELECT WORT FROM WORTE ORDER BY WORT DESC, WORT COLLATE BINARY"),
              QStringList({"Zebra", "Straße", "Strasse", "Öl", "Ober", "Äpfel", "Apfel", "apfel"}));
}

TEST_F(JetFunctionsTest, GroupByIgnoresCase)
{
    // Groups in German order: Apfel/apfel, Äpfel, Ober, Öl, Strasse, Straße, Zebra.
    EXPECT_EQ(db.texts("SELECT COUNT(*) FROM WORTE GROUP BY WORT ORDER BY WORT"),
              QStringList({"2", "1", "1", "1", "1", "1", "1"}));
    // The groups are Meier, Muller and then Müller with MÜLLER, hence 1, 1 and 2.
    EXPECT_EQ(db.texts("SELECT COUNT(*) FROM ADRESSEN GROUP BY NAME1 ORDER BY NAME1"), QStringList({"1", "1", "2"}));
}

TEST_F(JetFunctionsTest, UniqueIndexOnTextIgnoresCase)
{
    db.execRaw("CREATE TABLE NAMEN (NAME TEXT(50) COLLATE JET_DE)");
    db.execRaw("CREATE UNIQUE INDEX NAMEN_NAME ON NAMEN (NAME)");
    EXPECT_EQ(db.errorOf("INSERT INTO NAMEN (NAME) VALUES ('Müller')"), QString());
    // The index compares with the collation of its column, so a name differing only in case is a
    // duplicate. The double quotes are Jet's other way to write a text; SQLite alone would read a
    // column name there.
    EXPECT_EQ(db.errorOf("INSERT INTO NAMEN (NAME) VALUES (\"MÜLLER\")"),
              QStringLiteral("UNIQUE constraint failed: NAMEN.NAME"));
    // Without the umlaut it is another name and is accepted.
    EXPECT_EQ(db.errorOf("INSERT INTO NAMEN (NAME) VALUES ('Muller')"), QString());
}

TEST_F(JetFunctionsTest, DatesAreSerialNumbers)
{
    // 13.12.2026 is serial 46369, and 08:05 is 485 of 1440 minutes, or 0.3368055. Date gives the
    // whole part, Time the fraction and Now both together.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 0)));
    // Literals between # signs have the month first, texts the German day first. Equality with
    // #12/31/2026# finds row 2 only, since row 4 is 46387.5; a whole day therefore needs the range
    // up to the next midnight, which finds both. 4.1.2026 is a Sunday, day 1 by default, and with
    // 2 as first day Monday 5.1. becomes day 1. Week 1 holds 1 January, so that Sunday already
    // opens week 2.
    expectValues(db, {
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE GEBTAG = #12/31/2026#", 1},
                         {"SELECT NAME1 FROM ADRESSEN WHERE GEBTAG = #5-20-1970#", "Müller"},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE GEBTAG >= #12/31/2026# AND GEBTAG < #1/1/2027#", 2},
                         {"SELECT ID FROM ADRESSEN WHERE GEBTAG = #12-31-2026 12:00#", 4},
                         {"SELECT ID FROM ADRESSEN WHERE GEBTAG = #46387.5#", 4},
                         {"SELECT YEAR(GEBTAG) FROM ADRESSEN WHERE ID = 1", 1970},
                         {"SELECT Month(GEBTAG) * 100 + Day(GEBTAG) FROM ADRESSEN WHERE ID = 1", 520},
                         {"SELECT Hour(GEBTAG) FROM ADRESSEN WHERE ID = 4", 12},
                         {"SELECT YEAR(GEBTAG) FROM ADRESSEN WHERE ID = 3", Null},
                         {"SELECT YEAR('31.12.2026')", 2026},
                         {"SELECT Minute(#1/1/2026 8:05:30#) * 100 + Second(#1/1/2026 8:05:30#)", 530},
                         {"SELECT Weekday(#1/4/2026#)", 1},
                         {"SELECT Weekday(#1/5/2026#, 2)", 1},
                         {"SELECT DatePart('q', #5/20/2026#)", 2},
                         {"SELECT DatePart('ww', #1/4/2026#)", 2},
                         {"SELECT DatePart('y', #2/1/2026#)", 32},
                         {"SELECT Date()", 46369},
                         {"SELECT Now()", 46369.336805555555},
                         {"SELECT Time()", 0.3368055555555556},
                         {"SELECT Year(Now()) & '-' & Month(Date())", "2026-12"},
                         {"SELECT CDate('31.12.2026')", 46387},
                         {"SELECT CDate(46387.5)", 46387.5},
                         {"SELECT DateValue('31.12.2026 08:05')", 46387},
                         {"SELECT TimeValue(#12/31/2026 12:00#)", 0.5},
                         {"SELECT TimeSerial(12, 0, 0)", 0.5},
                     });
}

// Years, quarters, months, days, hours and minutes count the boundaries crossed and not the time
// passed: from 31.12.2025 to 1.1.2026 is one year, from 1.1. to 31.12.2025 none. Swapping the
// dates turns the sign round.
TEST_F(JetFunctionsTest, DateDiffCountsBoundaries)
{
    // The interval w counts full weeks instead, so 13 days give 1, while ww counts the first
    // weekdays passed, by default Sundays and with 2 Mondays. The pair around 30.12.1899 lies at
    // day zero of the serials, where the day before has a negative number and a time of day must
    // still belong to its own date.
    expectValues(db, {
                         {"SELECT DateDiff('yyyy', #12/31/2025#, #1/1/2026#)", 1},
                         {"SELECT DateDiff(\"yyyy\", #1/1/2025#, #12/31/2025#)", 0},
                         {"SELECT DateDiff('yyyy', #1/1/2026#, #12/31/2025#)", -1},
                         {"SELECT DateDiff('q', #3/31/2026#, #4/1/2026#)", 1},
                         {"SELECT DateDiff('m', #1/31/2026#, #2/1/2026#)", 1},
                         {"SELECT DateDiff('m', #2/1/2026#, #1/31/2026#)", -1},
                         {"SELECT DateDiff('d', #1/1/2026 23:00#, #1/2/2026 1:00#)", 1},
                         {"SELECT DateDiff('y', #1/1/2026#, #12/31/2026#)", 364},
                         {"SELECT DateDiff('w', #1/1/2026#, #1/14/2026#)", 1},
                         {"SELECT DateDiff('w', #1/14/2026#, #1/1/2026#)", -1},
                         // 3.1.2026 is a Saturday: one Sunday lies ahead of it, none between Sunday and Saturday.
                         {"SELECT DateDiff('ww', #1/3/2026#, #1/4/2026#)", 1},
                         {"SELECT DateDiff('ww', #1/4/2026#, #1/10/2026#)", 0},
                         {"SELECT DateDiff('ww', #1/5/2026#, #1/12/2026#, 2)", 1},
                         {"SELECT DateDiff('h', #1/1/2026 1:59#, #1/1/2026 2:00#)", 1},
                         {"SELECT DateDiff('n', #1/1/2026 1:59:59#, #1/1/2026 2:00:00#)", 1},
                         {"SELECT DateDiff('s', #1/1/2026#, #1/2/2026#)", 86400},
                         {"SELECT DateDiff('d', #12/29/1899 6:00#, #12/30/1899#)", 1},
                         {"SELECT DateDiff('yyyy', GEBTAG, #12/31/2026#) FROM ADRESSEN WHERE ID = 1", 56},
                         {"SELECT DateDiff('yyyy', GEBTAG, #12/31/2026#) FROM ADRESSEN WHERE ID = 3", Null},
                     });
}

// The age at a cut-off date as the member lists compute it.
TEST_F(JetFunctionsTest, AgeAtCutOffDate)
{
    // DateDiff counts calendar years, here 56, which is one too many before the birthday. The
    // texts of month and day decide: on 19.5.2026 "0520" is greater than "0519" and gives 55, on
    // 20.5. it is not and gives 56. One arg call fills all three places of %1.
    const QString age = QStringLiteral(
        "SELECT IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(#%1#, 'mmdd'), DateDiff('yyyy',ADRESSEN.GEBTAG,#%1#)-1, "
        "DateDiff('yyyy',ADRESSEN.GEBTAG,#%1#)) FROM ADRESSEN WHERE ID = 1");
    EXPECT_TRUE(sameValue(db.scalar(age.arg(QStringLiteral("5-19-2026"))), 55));
    EXPECT_TRUE(sameValue(db.scalar(age.arg(QStringLiteral("5-20-2026"))), 56));
}

TEST_F(JetFunctionsTest, DateAddAndDateSerial)
{
    // DateAdd stays in the target month and falls back to its last day: 31.1. plus a month is
    // 28.2., and 29.2.2024 plus a year is 28.2.2025. The time of day is kept, as 46081.5 shows.
    // DateSerial carries over instead: month 13 is January of the next year, day 0 the last day of
    // the month before, and 32 January is 1 February.
    expectValues(db, {
                         {"SELECT DateAdd('m', 1, #1/31/2026#)", 46081}, // 28.02.2026
                         {"SELECT Format(DateAdd('m', 1, #1/31/2026#), 'dd.mm.yyyy')", "28.02.2026"},
                         {"SELECT DateAdd('yyyy', 1, #2/29/2024#)", 45716}, // 28.02.2025
                         {"SELECT DateAdd('q', -1, #5/31/2026#) = #2/28/2026#", 1},
                         {"SELECT DateAdd('d', -1, #1/1/2026#)", 46022},
                         {"SELECT DateAdd('ww', 1, #1/4/2026#)", 46033},
                         {"SELECT DateAdd('h', 2, #1/1/2026 23:00#)", 46024.041666666664},
                         {"SELECT DateAdd('m', 1, #1/31/2026 12:00#)", 46081.5},
                         {"SELECT DateAdd('d', 1, NULL)", Null},
                         {"SELECT DateSerial(2026, 13, 1)", 46388}, // 01.01.2027
                         {"SELECT DateSerial(2026, 3, 0)", 46081},  // 28.02.2026
                         {"SELECT DateSerial(2026, 1, 32)", 46054}, // 01.02.2026
                         {"SELECT DateSerial(2026, 0, 1)", 45992},  // 01.12.2025
                         {"SELECT DateSerial(26, 1, 1)", 46023},
                         {"SELECT DateSerial(Year(GEBTAG), 12, 31) FROM ADRESSEN WHERE ID = 2", 46387},
                     });
}

TEST_F(JetFunctionsTest, BooleansAndConditionals)
{
    // True is -1 in the column and in expressions alike, so comparing with a stored 1 would find
    // nothing. Row 2 has no BETRAG: NULL > 10 is NULL, and IIF then takes the second value. IIF
    // also reads the text 'Wahr' as true. Nz without a replacement gives an empty text, not 0.
    expectValues(db, {
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE KZMITGLIED = True", 2},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE KZMITGLIED = False", 2},
                         {"SELECT True", -1},
                         {"SELECT IIF(BETRAG > 10, 'hoch', 'niedrig') FROM ADRESSEN WHERE ID = 1", "hoch"},
                         {"SELECT IIF(BETRAG > 10, 'hoch', 'niedrig') FROM ADRESSEN WHERE ID = 2", "niedrig"},
                         {"SELECT IIF(KZMITGLIED, 'ja', 'nein') FROM ADRESSEN WHERE ID = 1", "ja"},
                         {"SELECT IIF(NULL, 'a', 'b')", "b"},
                         {"SELECT IIF('Wahr', 1, 2)", 1},
                         {"SELECT NZ(BETRAG) FROM ADRESSEN WHERE ID = 2", ""},
                         {"SELECT NZ(BETRAG, 0) FROM ADRESSEN WHERE ID = 2", 0},
                         {"SELECT NZ(BETRAG, 0) FROM ADRESSEN WHERE ID = 1", 12.5},
                         {"SELECT ISNULL(BETRAG) FROM ADRESSEN WHERE ID = 2", -1},
                         {"SELECT ISNULL(BETRAG) FROM ADRESSEN WHERE ID = 1", 0},
                         {"SELECT ID Mod 3 FROM ADRESSEN WHERE ID = 4", 1},
                     });
}

TEST_F(JetFunctionsTest, ConcatenationTreatsNullAsEmptyAndWritesGermanNumbers)
{
    // The operator & treats a single NULL as empty text and gives NULL only when both sides are
    // NULL. It binds weaker than +, so 1 + 2 & 3 is "33", but stronger than LIKE, so 'M' & '*' is
    // one pattern. Numbers are written with a comma, 12.5 as "12,5".
    expectValues(db, {
                         {"SELECT VORNAME & ' ' & NAME1 FROM ADRESSEN WHERE ID = 1", "Hans Müller"},
                         {"SELECT 'Betrag: ' & BETRAG FROM ADRESSEN WHERE ID = 1", "Betrag: 12,5"},
                         {"SELECT BETRAG & VORNAME FROM ADRESSEN WHERE ID = 2", "Anna"},
                         {"SELECT NAME1 & ', ' & VORNAME FROM ADRESSEN WHERE ID = 4", "Meier, "},
                         {"SELECT 'x' & NULL & 'y'", "xy"},
                         {"SELECT NULL & NULL", Null},
                         {"SELECT BETRAG & NULL FROM ADRESSEN WHERE ID = 2", Null},
                         {"SELECT 1 + 2 & 3", "33"},
                         {"SELECT 7 & -1", "7-1"},
                         {"SELECT ID & '' FROM ADRESSEN WHERE ID = 4", "4"},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 LIKE 'M' & '*'", 4},
                     });
}

TEST_F(JetFunctionsTest, LikeUsesJetWildcards)
{
    // A ? stands for exactly one character, so M?ller finds Müller, MÜLLER and Muller but not
    // Mueller; an emoji also counts as one. An asterisk matches an empty text but not NULL, so
    // three of four first names are found. Ranges follow the German order, which puts Ä within
    // [a-c], and empty brackets match nothing at all in the text. In mississippi the first s-i is
    // followed by s, so the search for sip must start again further on.
    expectValues(db, {
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 LIKE '*müll*'", 2},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 LIKE 'M?ller'", 3},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 NOT LIKE 'm*'", 0},
                         {"SELECT COUNT(*) FROM ADRESSEN WHERE VORNAME LIKE '*'", 3},
                         {"SELECT 'Müller' LIKE 'MÜLLER'", 1},
                         {"SELECT 'ä' LIKE 'Ä'", 1},
                         {"SELECT 'a' LIKE 'ä'", 0},
                         {"SELECT 'Mueller' LIKE 'M?ller'", 0},
                         {"SELECT 'abc' LIKE 'ab'", 0},
                         {"SELECT 'Ärgernis' LIKE 'äRG*'", 1},
                         {"SELECT 'Ä' LIKE 'Äx*'", 0},
                         {"SELECT 'Zimmermann' LIKE 'zimmer'", 0},
                         {"SELECT 'a!b' LIKE '!!b' ESCAPE '!'", 0},
                         {"SELECT '' LIKE '*'", 1},
                         {"SELECT 'A12' LIKE 'A##'", 1},
                         {"SELECT 'A1B' LIKE 'A##'", 0},
                         {"SELECT 'b' LIKE '[!a]'", 1},
                         {"SELECT 'A' LIKE '[!a]'", 0},
                         {"SELECT 'x*y' LIKE 'x[*]y'", 1},
                         {"SELECT 'xzy' LIKE 'x[*]y'", 0},
                         {"SELECT 'a?' LIKE '*[?]'", 1},
                         {"SELECT 'a#' LIKE 'a[#]'", 1},
                         {"SELECT 'Meier' LIKE '[a-m]*'", 1},
                         {"SELECT 'Zebra' LIKE '[a-m]*'", 0},
                         {"SELECT 'Ärger' LIKE '[a-c]*'", 1},
                         {"SELECT 'b-' LIKE '[abc][-]'", 1},
                         {"SELECT 'ab' LIKE '[]ab'", 1},
                         {"SELECT 'aXbXc' LIKE '*x*x*'", 1},
                         {"SELECT 'mississippi' LIKE '*sip*'", 1},
                         {"SELECT 12345 LIKE '123*'", 1},
                         {"SELECT 'a*' LIKE 'a!*' ESCAPE '!'", 1},
                         {"SELECT 'ab' LIKE 'a!*' ESCAPE '!'", 0},
                         {"SELECT NULL LIKE 'a'", Null},
                         {"SELECT 'a' LIKE NULL", Null},
                         {"SELECT '😀x' LIKE '?x'", 1},
                     });
}

TEST_F(JetFunctionsTest, TextFunctionsCountCharacters)
{
    // LEFT, MID and LEN count UTF-16 units, not bytes: ü is one, the emoji two. Reading past the
    // end gives an empty text, while NULL stays NULL. INSTR is exact by default and ignores case
    // only with the compare argument 1; with a start position the result still counts from the
    // beginning of the text. CHR and ASC use the Windows code page, in which 128 is the euro sign,
    // and UCASE leaves ß as it is.
    expectValues(db, {
                         {"SELECT LEFT(NAME1, 3) FROM ADRESSEN WHERE ID = 1", "Mül"},
                         {"SELECT RIGHT(NAME1, 4) FROM ADRESSEN WHERE ID = 1", "ller"},
                         {"SELECT LEFT(NAME1, 0) FROM ADRESSEN WHERE ID = 1", ""},
                         {"SELECT LEFT(NAME1, 99) FROM ADRESSEN WHERE ID = 1", "Müller"},
                         {"SELECT MID(NAME1, 2, 3) FROM ADRESSEN WHERE ID = 1", "üll"},
                         {"SELECT MID(NAME1, 4) FROM ADRESSEN WHERE ID = 1", "ler"},
                         {"SELECT MID(NAME1, 10) FROM ADRESSEN WHERE ID = 1", ""},
                         {"SELECT LEFT(VORNAME, 1) FROM ADRESSEN WHERE ID = 4", Null},
                         {"SELECT LEFT(12345, 2)", "12"},
                         {"SELECT LEN(NAME1) FROM ADRESSEN WHERE ID = 1", 6},
                         {"SELECT LEN(VORNAME) FROM ADRESSEN WHERE ID = 4", Null},
                         {"SELECT LEN('😀')", 2},
                         {"SELECT LEN(1.5)", 3},
                         {"SELECT INSTR(NAME1, 'l') FROM ADRESSEN WHERE ID = 1", 3},
                         {"SELECT INSTR(4, NAME1, 'l') FROM ADRESSEN WHERE ID = 1", 4},
                         {"SELECT INSTR(NAME1, 'x') FROM ADRESSEN WHERE ID = 1", 0},
                         {"SELECT INSTR(NAME1, 'ÜL') FROM ADRESSEN WHERE ID = 1", 0},
                         {"SELECT INSTR(1, NAME1, 'ÜL', 1) FROM ADRESSEN WHERE ID = 1", 2},
                         {"SELECT INSTR(NAME1, '') FROM ADRESSEN WHERE ID = 1", 1},
                         {"SELECT INSTR(VORNAME, 'a') FROM ADRESSEN WHERE ID = 4", Null},
                         {"SELECT UCASE('straße äöü')", "STRAßE ÄÖÜ"},
                         {"SELECT LCASE('ÄÖÜ ABC')", "äöü abc"},
                         {"SELECT UCASE(NULL)", Null},
                         {"SELECT '[' & TRIM('  a b  ') & ']'", "[a b]"},
                         {"SELECT '[' & LTRIM('  a  ') & '|' & RTRIM('  a  ') & ']'", "[a  |  a]"},
                         {"SELECT '[' & SPACE(3) & ']'", "[   ]"},
                         {"SELECT CHR(65) & CHR(128) & CHR(228)", "A€ä"},
                         {"SELECT ASC('A') * 1000 + ASC('€')", 65128},
                         {"SELECT FORMAT(GEBTAG, 'dd.mm.yyyy') FROM ADRESSEN WHERE ID = 1", "20.05.1970"},
                         {"SELECT FORMAT(#12/31/2026#, 'mmdd')", "1231"},
                         {"SELECT FORMAT(1234.5, '#,##0.00')", "1.234,50"},
                         {"SELECT FORMAT(BETRAG, '0.00') FROM ADRESSEN WHERE ID = 4", "1234,50"},
                         {"SELECT FORMAT(GEBTAG, 'dd.mm.yyyy') FROM ADRESSEN WHERE ID = 3", Null},
                     });
}

TEST_F(JetFunctionsTest, ConversionsAndNumbers)
{
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 0.125 becomes 0.12, also
    // in CLng and CInt. The C functions read and write German numbers, so the point in '1.234,5'
    // groups thousands, while VAL and STR use the point as decimal sign. STR keeps a blank where a
    // minus would stand. INT goes down to -2, FIX cuts off to -1.
    expectValues(db, {
                         {"SELECT CLng('1234,5')", 1234},
                         {"SELECT CLng(2.5)", 2},
                         {"SELECT CInt(3.5)", 4},
                         {"SELECT CDbl('1.234,5')", 1234.5},
                         {"SELECT CCur(1.23456)", 1.2346},
                         {"SELECT CStr(1.5)", "1,5"},
                         {"SELECT CStr(BETRAG) FROM ADRESSEN WHERE ID = 4", "1234,5"},
                         {"SELECT CBool('Wahr')", -1},
                         {"SELECT CBool(0)", 0},
                         {"SELECT VAL('12abc')", 12},
                         {"SELECT VAL('1.5')", 1.5},
                         {"SELECT VAL('abc')", 0},
                         {"SELECT VAL(7)", 7},
                         {"SELECT STR(12)", " 12"},
                         {"SELECT STR(-1.5)", "-1.5"},
                         {"SELECT STR(0.5)", " .5"},
                         {"SELECT INT(-1.5)", -2},
                         {"SELECT FIX(-1.5)", -1},
                         {"SELECT INT(7)", 7},
                         {"SELECT SGN(-3) * 10 + SGN(0)", -10},
                         {"SELECT ROUND(2.5)", 2},
                         {"SELECT ROUND(3.5)", 4},
                         {"SELECT ROUND(0.125, 2)", 0.12},
                         {"SELECT ISNUMERIC('1,5')", -1},
                         {"SELECT ISNUMERIC('abc')", 0},
                         {"SELECT ISNUMERIC(BETRAG) FROM ADRESSEN WHERE ID = 2", 0},
                         {"SELECT ISDATE('31.12.2026')", -1},
                         {"SELECT ISDATE('abc')", 0},
                     });
}

TEST_F(JetFunctionsTest, FailuresGiveJetsMessages)
{
    // The messages come from the same constants that the jet headers declare, so a changed wording
    // needs no change here.
    const QString mismatch = QString::fromUtf8(jet::kTypeMismatchMessage);
    const QString invalid = QString::fromUtf8(jet::kInvalidArgumentMessage);
    struct ErrorCase
    {
        const char *jet;
        QString message;
    };
    // A value that cannot be read gives a type mismatch; a readable but impossible one, such as
    // position 0, length -1 or an unknown interval, gives an invalid argument. CInt holds at most
    // 32767, so 40000 overflows. The last message is SQLite's own for an unknown function: TOP
    // with PERCENT is translated into a call of a name that does not exist, so the statement fails
    // instead of returning the wrong number of rows.
    const ErrorCase cases[] = {
        {"SELECT CLng('abc')", mismatch},
        {"SELECT CDbl('1,2,3')", mismatch},
        {"SELECT YEAR('kein Datum')", mismatch},
        {"SELECT DateAdd('d', 'x', #1/1/2026#)", mismatch},
        {"SELECT IIF('vielleicht', 1, 2)", mismatch},
        {"SELECT COUNT(*) FROM ADRESSEN WHERE CLng(NAME1) = 1", mismatch},
        {"SELECT CInt(40000)", QString::fromUtf8(jet::kOverflowMessage)},
        {"SELECT DateAdd('x', 1, #1/1/2026#)", invalid},
        {"SELECT DateDiff('yy', #1/1/2026#, #1/1/2027#)", invalid},
        {"SELECT LEFT('abc', -1)", invalid},
        {"SELECT MID('abc', 0)", invalid},
        {"SELECT DateAdd('yyyy', 9000, #1/1/2026#)", invalid},
        {"SELECT YEAR(1e300)", QString::fromUtf8(jet::kOverflowMessage)},
        {"SELECT SPACE(2000000000)", QStringLiteral("string or blob too big")},
        {"SELECT 'abc' LIKE '[ab'", QString::fromUtf8(jet::kInvalidPatternMessage)},
        {"SELECT 'abc' LIKE '[c-a]'", QString::fromUtf8(jet::kInvalidPatternMessage)},
        {"SELECT TOP 10 PERCENT ID FROM ADRESSEN", QStringLiteral("no such function: JET_TOP_PERCENT_NOT_SUPPORTED")},
    };
    for (const ErrorCase &c : cases)
        EXPECT_EQ(db.errorOf(QString::fromUtf8(c.jet)).toStdString(), c.message.toStdString()) << c.jet;
}

TEST_F(JetFunctionsTest, TopBecomesLimit)
{
    // ID is unique, so nothing ties at the cut-off and exactly two rows come back, 4 and 3.
    EXPECT_EQ(db.texts("SELECT TOP 2 NAME1 FROM ADRESSEN ORDER BY ID DESC"), QStringList({"Meier", "Muller"}));
    // The limit has to stay inside the subquery. The highest BETRAG is 1234.5 in row 4, and the
    // NULL of row 2 sorts last in descending order.
    EXPECT_EQ(db.texts("SELECT NAME1 FROM ADRESSEN WHERE ID IN (SELECT TOP 1 ID FROM ADRESSEN ORDER BY BETRAG DESC)"),
              QStringList({"Meier"}));
}

TEST_F(JetFunctionsTest, DeleteStarDeletes)
{
    // SQLite knows no star after DELETE, so both spellings must lose it in translation. The
    // comparison ignores case and removes Apfel and apfel.
    EXPECT_TRUE(db.errorOf("DELETE * FROM WORTE WHERE WORT = 'apfel'").isEmpty());
    EXPECT_TRUE(db.errorOf("DELETE WORTE.* FROM WORTE WHERE WORT LIKE 'Stra*'").isEmpty());
    // Two words went with the first statement, Straße and Strasse with the second: 8 - 2 - 2 = 4.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM WORTE").toInt(), 4);
}

// The functions, LIKE and the collation belong to one connection and are freed with it; a second connection and
// a second registration on the same connection work alike.
TEST(JetFunctionsRegistration, WorksPerConnectionAndTwice)
{
    JetDatabase first;
    JetDatabase second;
    ASSERT_TRUE(first.registered());
    ASSERT_TRUE(second.registered());
    // The constructor has already registered everything once on this connection; the second time
    // must succeed too and leave the functions usable.
    EXPECT_TRUE(jet::registerFunctions(second.handle()));
    EXPECT_TRUE(sameValue(second.scalar("SELECT 'Ä' COLLATE JET_DE = 'ä'"), 1));
    EXPECT_TRUE(sameValue(second.scalar("SELECT 'Müller' LIKE 'm*'"), 1));
    // Asked last, so that it also shows the first connection undisturbed by the repeated
    // registration on the second.
    EXPECT_TRUE(sameValue(first.scalar("SELECT 'Müller' LIKE 'x*'"), 0));
}

// Saved queries are views over Jet functions; they must also run where the schema is not trusted.
TEST_F(JetFunctionsTest, ViewsMayUseTheFunctionsWithUntrustedSchema)
{
    // SQLite stores the text of a view and runs it at each reading, so the view has to be created
    // from the translated statement. It deliberately mixes &, IIF, Year, LIKE and Date, each of
    // which must be allowed within a view.
    const QByteArray view =
        jet::translate(QStringLiteral("CREATE VIEW MITGLIEDER AS SELECT VORNAME & ' ' & NAME1 AS N, "
                                      "IIF(KZMITGLIED = True, Year(GEBTAG), Null) AS J FROM ADRESSEN "
                                      "WHERE NAME1 LIKE 'M*' AND Date() > #1/1/2000#"))
            .toUtf8();
    // Already translated, so it goes to SQLite directly and not through query, which would
    // translate it a second time.
    db.execRaw(view.constData());
    // With this setting SQLite refuses functions in views unless they were registered as
    // innocuous, so a function registered without that flag makes the query below fail.
    db.execRaw("PRAGMA trusted_schema = OFF");
    // Only row 1 is a member with a birthday in 1970. Row 3 is a member without a birthday, and
    // for the others IIF gives Null, which does not equal 1970.
    EXPECT_EQ(db.texts("SELECT N FROM MITGLIEDER WHERE J = 1970"), QStringList({"Hans Müller"}));
}

} // namespace
