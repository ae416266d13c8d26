// Jet's rules that the translated statements must keep when they run on a club database: computed dates read as
// dates, Now and Date without parentheses, text compared without regard to case, DISTINCTROW over one table, TOP
// with the rows tied at the cut-off, and the German order of names with apostrophes and hyphens.
#include "DbFixture.h"

#include "jet/GermanCollation.h"
#include "jet/JetTranslator.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cstring>

using dbtest::hasNoError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

// The time defaults to midnight, so at(2026, 12, 31) is a plain date and at(1971, 1, 1, 12) is
// noon of that day. The inserted birthdays, the fixed clock and the expected dates of the
// JetDialect tests all come from here, so they are built in one way.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return conv::dateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The counts and IDs expected in the tests rest on the five members that SetUp inserts. Tests that
// add members number them from 10 or 20 upwards, clear of IDs 1 to 5, and narrow their queries by
// ID or name where the first five would disturb the result.
class JetDialect : public DbFixture
{
protected:
    // The base fixture goes first, since the inserts need its m_db. A failed ASSERT here leaves
    // SetUp and makes GoogleTest skip the test body, so no test runs on half a table.
    void SetUp() override
    {
        DbFixture::SetUp();
        // With the clock standing at 13.12.2026 08:05, Date and Now give values that can be
        // compared exactly: Now() - 1 is 12.12.2026 08:05.
        platform::setFixedNow(at(2026, 12, 13, 8, 5));
        const QString insert =
            QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, NR, GEBURTSTAG, ANZAHL) VALUES (?, ?, ?, ?, ?)");
        // NR 2 three times and two names equal but for case: the ties of TOP and the duplicates of DISTINCTROW.
        const QVariantList rows[] = {
            {1, QStringLiteral("Meier"), 1.0, at(1960, 12, 13, 8, 5, 30), 3},
            {2, QStringLiteral("MEIER"), 2.0, at(1971, 1, 2), 5},
            {3, QStringLiteral("Schulz"), 2.0, at(1980, 6, 1), 7},
            {4, QStringLiteral("Albers"), 2.0, at(1990, 3, 4), 1},
            {5, QStringLiteral("Zander"), 3.0, QVariant(), 2},
        };
        for (const QVariantList &row : rows)
            ASSERT_TRUE(m_db.ExecuteSQL(insert, row, kObjekt, kRoutine)) << dbtest::describe(m_errors);
    }

    // The fixed time is set through a free function and does not go away with the fixture object,
    // so it is replaced by a null QDateTime before the next test.
    void TearDown() override { platform::setFixedNow(QDateTime()); }

    // GoogleTest allows ASSERT macros only in functions returning void, so a failed open is
    // reported with EXPECT and the null pointer is still returned. Callers therefore check the
    // recordset again before using it.
    DBRecordsetPtr open(const QString &sql, const QVariantList &values = {})
    {
        // The recordset is forward-only; the helpers and tests walk it with MoveNext until Eof and
        // do not step back.
        DBRecordsetPtr rows = m_db.OpenRecordset(sql, values, kObjekt, kRoutine, dbOpenForwardOnly);
        EXPECT_TRUE(rows) << sql.toStdString() << dbtest::describe(m_errors);
        return rows;
    }

    // The club closed and opened by SQLite alone, with JET_DE as it never sorted (bytes backwards), so that what
    // the connection writes into text indexes stands in another order than today's.
    sqlite3 *reopenSortingBackwards()
    {
        m_db.CloseIt();
        sqlite3 *raw = nullptr;
        // sqlite3_open may hand out a handle even when it fails, so the handle is closed on that
        // path too.
        if (sqlite3_open(m_path.toUtf8().constData(), &raw) != SQLITE_OK) {
            sqlite3_close(raw);
            return nullptr;
        }
        // The sign of memcmp is turned round: for Abel and Onken it is negative, the result
        // positive, so Abel comes after Onken. Where one text begins the other, the longer one
        // comes first: Meier against Meierin gives 7 - 5 = 2. Only identical bytes give 0, so
        // Meier and MEIER are different here.
        const auto backwards = [](void *, int aLength, const void *a, int bLength, const void *b) {
            const int common = std::memcmp(a, b, size_t(std::min(aLength, bLength)));
            return common != 0 ? -common : bLength - aLength;
        };
        // A collation belongs to one connection and is found by name. It has to carry the name
        // that the table's columns were declared with, or SQLite could not maintain their indexes
        // on this connection.
        if (sqlite3_create_collation(raw, jet::kGermanCollationName, SQLITE_UTF8, nullptr, backwards) != SQLITE_OK) {
            sqlite3_close(raw);
            return nullptr;
        }
        // The handle passes to the caller, who closes it before m_db opens the file again.
        return raw;
    }

    // Takes the last column, so a statement may select others in front of it: SELECT *, GEBURTSTAG
    // + 1 checks the sum behind a star. The text <no row> keeps an empty or failed result apart
    // from a field that is null.
    QVariant first(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows = open(sql, values);
        return rows && !rows->Eof() ? rows->Value(rows->FieldCount() - 1) : QVariant(QStringLiteral("<no row>"));
    }

    // Collects the first column whatever it is called, so a statement selecting NR or ANZAHL gives
    // those values. A statement that failed gives an empty list, after open has already reported
    // it.
    QList<int> ids(const QString &sql)
    {
        QList<int> result;
        const DBRecordsetPtr rows = open(sql);
        for (; rows && !rows->Eof(); rows->MoveNext())
            result << rows->Value(0).toInt();
        return result;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Computed dates
// ---------------------------------------------------------------------------------------------------------------

struct RowValueCase
{
    const char *sql;
    QVariant expected; // the last column of the first row, with its type
};

// SQLite has no date type and computes with day numbers, so a computed column must get its date
// type back from the expression. Date plus or minus a number stays a date, as do Max, Min and Nz
// of dates; date minus date, multiplication and Year give numbers.
TEST_F(JetDialect, ComputedDatesReadAsDates)
{
    // Whole numbers count days and fractions parts of a day: 2.1.1971 less 1 plus 0.5 is 1.1.1971
    // 12:00. In row 2 ANZAHL is 5, so 2.1.1971 becomes 7.1.1971. Max less Min over rows 1 and 2 is
    // 3672 days less the 8:05:30 of row 1, hence 3671.6628. Multiplying by 1 gives up the date and
    // leaves the bare day number.
    const RowValueCase cases[] = {
        {"SELECT GEBURTSTAG + 7 AS X FROM MITGLIEDER WHERE ID = 1", at(1960, 12, 20, 8, 5, 30)},
        {"SELECT 7 + GEBURTSTAG FROM MITGLIEDER WHERE ID = 1", at(1960, 12, 20, 8, 5, 30)},
        {"SELECT (GEBURTSTAG - 1) + 0.5 FROM MITGLIEDER WHERE ID = 2", at(1971, 1, 1, 12)},
        {"SELECT M.GEBURTSTAG + ANZAHL FROM MITGLIEDER AS M WHERE M.ID = 2", at(1971, 1, 7)},
        {"SELECT Max(GEBURTSTAG) FROM MITGLIEDER", at(1990, 3, 4)},
        {"SELECT NAME, Min(GEBURTSTAG) AS Erster FROM MITGLIEDER", at(1960, 12, 13, 8, 5, 30)},
        {"SELECT DateAdd('m', 1, GEBURTSTAG) FROM MITGLIEDER WHERE ID = 2", at(1971, 2, 2)},
        {"SELECT DateSerial(2026, 12, 31) FROM MITGLIEDER WHERE ID = 1", at(2026, 12, 31)},
        {"SELECT Date() FROM MITGLIEDER WHERE ID = 1", at(2026, 12, 13)},
        {"SELECT Now() - 1 FROM MITGLIEDER WHERE ID = 1", at(2026, 12, 12, 8, 5)},
        {"SELECT Now", at(2026, 12, 13, 8, 5)},
        {"SELECT #12/31/2026# + 1", at(2027, 1, 1)},
        {"SELECT Nz(GEBURTSTAG, #1/1/2000#) FROM MITGLIEDER WHERE ID = 5", at(2000, 1, 1)},
        {"SELECT *, GEBURTSTAG + 1 FROM MITGLIEDER WHERE ID = 2", at(1971, 1, 3)},
        {"SELECT Max(GEBURTSTAG) FROM MITGLIEDER GROUP BY NR ORDER BY NR", at(1960, 12, 13, 8, 5, 30)},
        // Numbers stay numbers: date minus date, arithmetic on numbers, functions giving numbers.
        {"SELECT GEBURTSTAG - GEBURTSTAG FROM MITGLIEDER WHERE ID = 1", 0.0},
        {"SELECT Max(GEBURTSTAG) - Min(GEBURTSTAG) FROM MITGLIEDER WHERE ID <= 2", 3671.662847222222},
        {"SELECT #1/2/2026# - #1/1/2026#", 1},
        {"SELECT NR + 7 FROM MITGLIEDER WHERE ID = 1", 8.0},
        {"SELECT Max(NR) FROM MITGLIEDER", 3.0},
        {"SELECT ANZAHL + 1 FROM MITGLIEDER WHERE ID = 1", 4},
        {"SELECT Year(GEBURTSTAG) + 1 FROM MITGLIEDER WHERE ID = 1", 1961},
        {"SELECT DateDiff('d', #1/1/2026#, Date())", 346},
        {"SELECT GEBURTSTAG * 1 FROM MITGLIEDER WHERE ID = 1", 22263.337152777778},
        {"SELECT COUNT(*) FROM MITGLIEDER WHERE GEBURTSTAG + 1 > #1/1/1980#", 2},
    };
    for (const RowValueCase &c : cases) {
        SCOPED_TRACE(c.sql);
        const QVariant value = first(QString::fromUtf8(c.sql));
        // QVariant compares numbers of different types by value, so an int 8 would pass for a
        // double 8.0. The type is therefore checked on its own.
        EXPECT_EQ(value.typeId(), c.expected.typeId()) << value.typeName();
        // Fractions of a day such as 0.337152777778 have no exact binary form. The tolerance of
        // 1e-6 days is about a tenth of a second.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(value.toDouble(), c.expected.toDouble(), 1e-6);
        else
            EXPECT_EQ(value, c.expected);
    }
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(JetDialect, ComputedDatesReadAsDatesRowByRowToo)
{
    // Rows are collected and compared after the loop, so a missing row is noticed as well as a
    // wrong value.
    QList<QDateTime> seen;
    ASSERT_TRUE(
        m_db.ReadRows(QStringLiteral("SELECT GEBURTSTAG + 1 AS X FROM MITGLIEDER WHERE ID IN (2, 3) ORDER BY ID"), {},
                      kObjekt, kRoutine, [&seen](DBRecordset &row) {
                          // toDateTime also converts a text that looks like a date, so the list
                          // alone would not prove the type. The callback's return value reports
                          // whether the column really was a QDateTime.
                          seen << row.Value(0).toDateTime();
                          return row.Value(0).typeId() == QMetaType::QDateTime;
                      }));
    EXPECT_EQ(seen, (QList<QDateTime>{at(1971, 1, 3), at(1980, 6, 2)}));
}

// The statement stays prepared; when a column's type changes under it, its results follow the new type.
TEST_F(JetDialect, ComputedDatesFollowAChangedColumnType)
{
    // The same text is used before and after the table changes, so the second call can meet the
    // statement prepared by the first.
    const QString sql = QStringLiteral("SELECT WERT + 1 FROM ZEITEN");
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE ZEITEN (WERT DOUBLE)"), {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO ZEITEN VALUES (46387)"), {}, kObjekt, kRoutine));
    // WERT is a DOUBLE here, so 46387 + 1 stays the number 46388.
    EXPECT_EQ(first(sql), QVariant(46388.0));
    // The new table has the same name, column and value; only the declared type differs, so only
    // that can change the result.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("DROP TABLE ZEITEN"), {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE ZEITEN (WERT DATETIME)"), {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO ZEITEN VALUES (46387)"), {}, kObjekt, kRoutine));
    // 46387 is 31.12.2026, and one day more is 1.1.2027.
    EXPECT_EQ(first(sql), QVariant(at(2027, 1, 1)));
}

// ---------------------------------------------------------------------------------------------------------------
// Now and Date without parentheses, text comparisons
// ---------------------------------------------------------------------------------------------------------------

TEST_F(JetDialect, NowAndDateWithoutParentheses)
{
    // Four birthdays lie before Now; the null one never meets a comparison. Date - 20000 is a day
    // in March 1972, before which only rows 1 and 2 were born. Between 1970 and Now lie rows 2, 3
    // and 4.
    const RowValueCase cases[] = {
        {"SELECT COUNT(*) FROM MITGLIEDER WHERE GEBURTSTAG < Now", 4},
        {"SELECT COUNT(*) FROM MITGLIEDER WHERE GEBURTSTAG < Date - 20000", 2},
        {"SELECT COUNT(*) FROM MITGLIEDER WHERE GEBURTSTAG BETWEEN #1/1/1970# AND Now", 3},
        {"SELECT Year(Now) FROM MITGLIEDER WHERE ID = 1", 2026},
    };
    for (const RowValueCase &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(first(QString::fromUtf8(c.sql)), c.expected);
    }
    // A column of that name stays a column.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE UHR (ID INTEGER, NOW_X INTEGER, [Now] INTEGER)"), {},
                                   kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO UHR VALUES (1, 5, 6)"), {}, kObjekt, kRoutine));
    // The sum is 5 + 6 + 6 = 17. NOW_X shows that a name merely beginning with Now is left alone,
    // [Now] that brackets mark a column, and U.Now that a table prefix does. The clock in place of
    // one of them would add a day number above 46000.
    EXPECT_EQ(first(QStringLiteral("SELECT NOW_X + [Now] + U.Now FROM UHR AS U")), QVariant(17));
    EXPECT_TRUE(hasNoError(m_errors));
}

// Each condition runs twice: against the row of Meier, and with the columns replaced by literals.
// In the second form no column lends its collation to the comparison, so ignoring case has to come
// from the translation itself.
TEST_F(JetDialect, TextComparisonsIgnoreCaseEverywhere)
{
    struct Case
    {
        const char *condition;
        bool expected;
    };
    // By bytes 'a' would come after 'B', so the ordering operators are tried as well as equality.
    // Results of UCase, Left, Trim, Mid and & have no column collation in SQLite either. The
    // ANZAHL conditions make sure that numbers still compare as numbers.
    const Case cases[] = {
        {"'abc' = 'ABC'", true},
        {"'abc' <> 'ABC'", false},
        {"'a' < 'B'", true},
        {"'B' > 'a'", true},
        {"'a' >= 'A' AND 'a' <= 'A'", true},
        {"'Müller' = 'MÜLLER'", true},
        {"'Müller' = 'Muller'", false},
        {"'abc' IN ('x', 'ABC')", true},
        {"'abc' NOT IN ('ABC')", false},
        {"'b' BETWEEN 'A' AND 'C'", true},
        {"'b' NOT BETWEEN 'A' AND 'C'", false},
        {"UCase(NAME) = 'meier'", true},
        {"Left(NAME, 3) = 'MEI'", true},
        {"NAME & 'X' = 'MEIERx'", true},
        {"'meier' = Trim(NAME)", true},
        {"? = 'MEIER'", true},
        {"Mid(NAME, 2) IN ('EIER')", true},
        {"NAME = 'MEIER'", true},
        {"ANZAHL = 3", true},
        {"ANZAHL * 1 = 3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER WHERE ID = 1 AND %1").arg(QString::fromUtf8(c.condition));
        // Only the condition that begins with a question mark needs a bound value; the same list
        // serves both statements.
        const QVariantList values =
            QString::fromUtf8(c.condition).startsWith(u'?') ? QVariantList{QStringLiteral("meier")} : QVariantList{};
        // ID = 1 narrows the count to one row, so it is 1 when the condition holds and 0 when not.
        EXPECT_EQ(first(sql, values).toInt(), c.expected ? 1 : 0);
        // The same values as literals, in the select list of a statement without a table.
        QString literals = QString::fromUtf8(c.condition);
        // Left(NAME, 3) = 'MEI' becomes Left('Meier', 3) = 'MEI', and ANZAHL * 1 = 3 becomes 3 * 1
        // = 3: the values of row 1, so the expected result stays the same.
        literals.replace(QStringLiteral("NAME"), QStringLiteral("'Meier'"));
        literals.replace(QStringLiteral("ANZAHL"), QStringLiteral("3"));
        EXPECT_EQ(first(QStringLiteral("SELECT IIf(%1, 1, 0)").arg(literals), values).toInt(), c.expected ? 1 : 0)
            << literals.toStdString();
    }
    EXPECT_TRUE(hasNoError(m_errors));
}

// A comparison with a column keeps that column's collation, so that its index still serves the lookup.
TEST_F(JetDialect, ComparisonsWithColumnsStillUseTheirIndexes)
{
    // SELECT * asks for columns that the index does not hold, so the plan names the index as USING
    // INDEX and not as a covering one. The third statement has the column on the right, where
    // SQLite would by itself look for a collation only after the left operand.
    for (const char *sql : {"SELECT * FROM MITGLIEDER WHERE ID = 3", "SELECT * FROM MITGLIEDER WHERE NAME = 'x'",
                            "SELECT * FROM MITGLIEDER WHERE 'x' = NAME"}) {
        SCOPED_TRACE(sql);
        // The statement is translated before EXPLAIN QUERY PLAN is put in front, so the plan is
        // that of the SQL which the translator produces.
        const DBRecordsetPtr plan = m_db.OpenNative(
            QStringLiteral("EXPLAIN QUERY PLAN ") + jet::translate(QString::fromUtf8(sql)), {}, kObjekt, kRoutine);
        ASSERT_TRUE(plan);
        QString detail;
        for (; !plan->Eof(); plan->MoveNext())
            detail += plan->FieldValue(QStringLiteral("detail")).toString();
        EXPECT_TRUE(detail.contains(QStringLiteral("USING INDEX"))) << detail.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// DISTINCTROW and TOP
// ---------------------------------------------------------------------------------------------------------------

TEST_F(JetDialect, DistinctRowOverOneTableKeepsEveryRow)
{
    EXPECT_EQ(ids(QStringLiteral("SELECT DISTINCTROW ID, NR FROM MITGLIEDER WHERE NR = 2 ORDER BY ID")),
              (QList<int>{2, 3, 4}));
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT DISTINCTROW NR FROM MITGLIEDER"));
    ASSERT_TRUE(rows);
    // The values of NR are 1, 2, 2, 2 and 3; removing equal rows would leave three.
    EXPECT_EQ(rows->RecordCount(), 5) << "rows with equal columns stay";
    // A subquery with an alias counts as one table too. Meier and MEIER are equal to the
    // collation, yet both rows stay.
    const DBRecordsetPtr names =
        open(QStringLiteral("SELECT DISTINCTROW M.NAME FROM (SELECT NAME FROM MITGLIEDER) AS M"));
    ASSERT_TRUE(names);
    EXPECT_EQ(names->RecordCount(), 5);
    const DBRecordsetPtr distinct = open(QStringLiteral("SELECT DISTINCT NR FROM MITGLIEDER"));
    ASSERT_TRUE(distinct);
    EXPECT_EQ(distinct->RecordCount(), 3) << "DISTINCT itself is unchanged";
}

// A statement nested deeper than the translator descends fails as any failed statement does: one entry with the
// reason, nothing run. Nesting well below it still runs (SQLite's parser has lower limits of its own, which it
// reports the same way).
TEST_F(JetDialect, AStatementTooDeepIsRefusedWithItsReason)
{
    // Wraps the inner text in the given number of bracket pairs: nested(2, "1") is ((1)).
    const auto nested = [](int depth, const QString &inner) -> QString {
        return QStringLiteral("(").repeated(depth) + inner + QStringLiteral(")").repeated(depth);
    };
    // The number 200 is written out in this text, while the depth tried below comes from
    // jet::kMaxNesting.
    const QString reason = QStringLiteral(
        "Die Anweisung ist zu tief verschachtelt (mehr als 200 Klammerebenen) und wird nicht ausgeführt.");

    EXPECT_EQ(ids(QStringLiteral("SELECT ID FROM MITGLIEDER WHERE ID = ") + nested(50, QStringLiteral("1"))),
              (QList<int>{1}));
    // An entry left over from the permitted statement would spoil the count of exactly one error
    // below.
    ASSERT_TRUE(dbtest::hasNoError(m_errors));

    // One level more than the limit is the smallest depth that must be refused. OpenRecordset is
    // called directly, since the open helper would report the expected failure as a test failure.
    EXPECT_FALSE(m_db.OpenRecordset(QStringLiteral("SELECT ID FROM MITGLIEDER WHERE ID = ") +
                                        nested(jet::kMaxNesting + 1, QStringLiteral("?")),
                                    {1}, kObjekt, kRoutine));
    ASSERT_TRUE(dbtest::hasOneError(m_errors, kObjekt, kRoutine));
    EXPECT_EQ(m_errors.Item(1)->DescriptionOriginal, QStringLiteral("Die Abfrage ist fehlgeschlagen: ") + reason);
    // Cleared so that the next check again counts only the error of its own statement.
    m_errors.Clear();

    // A depth far beyond the limit shows that the translator gives up at the limit instead of
    // descending through all 100000 levels.
    EXPECT_FALSE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = ? WHERE ID = ") +
                                     nested(100000, QStringLiteral("?")),
                                 {QStringLiteral("Neu"), 1}, kObjekt, kRoutine));
    ASSERT_TRUE(dbtest::hasOneError(m_errors, kObjekt, kRoutine));
    EXPECT_EQ(m_errors.Item(1)->DescriptionOriginal, QStringLiteral("Die SQL-Anweisung ist fehlgeschlagen: ") + reason);
    // Row 1 still has its old name, so the refused UPDATE wrote nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 1")), QVariant(QStringLiteral("Meier")));
}

TEST_F(JetDialect, TopTakesTheRowsTiedAtTheCutOff)
{
    struct Case
    {
        const char *sql;
        // The values of the first selected column: mostly IDs, but NR or ANZAHL where the
        // statement selects those.
        QList<int> ids;
    };
    // By ID, NR is 1, 2, 2, 2, 3. TOP 2 by NR cuts off within the twos and so takes all three,
    // giving four rows; with ID as second key nothing ties and two rows remain. By NAME DESC,
    // Zander and Schulz come first, then MEIER before Meier because NR decides between equal
    // names. NR - NR is 0 in each row, so TOP 1 returns all five.
    const Case cases[] = {
        {"SELECT TOP 2 ID FROM MITGLIEDER ORDER BY NR, ID", {1, 2}},
        {"SELECT TOP 2 ID FROM MITGLIEDER ORDER BY NR", {1, 2, 3, 4}},
        {"SELECT TOP 1 ID FROM MITGLIEDER ORDER BY NR", {1}},
        {"SELECT TOP 4 ID FROM MITGLIEDER ORDER BY NR", {1, 2, 3, 4}},
        {"SELECT TOP 1 ID FROM MITGLIEDER ORDER BY NR DESC", {5}},
        {"SELECT TOP 2 ID FROM MITGLIEDER ORDER BY NR DESC", {5, 2, 3, 4}},
        {"SELECT TOP 2 ID FROM MITGLIEDER WHERE ID <> 3 ORDER BY NR", {1, 2, 4}},
        {"SELECT TOP 9 ID FROM MITGLIEDER ORDER BY NR", {1, 2, 3, 4, 5}},
        // Names equal but for case tie, as they sort.
        {"SELECT TOP 1 ID FROM MITGLIEDER WHERE ID <= 3 ORDER BY NAME", {1, 2}},
        {"SELECT TOP 3 ID, NAME FROM MITGLIEDER ORDER BY NAME DESC, NR DESC", {5, 3, 2}},
        // The ORDER BY names a select item by its alias or number.
        {"SELECT TOP 2 ID, NR * 10 AS Wert FROM MITGLIEDER ORDER BY Wert", {1, 2, 3, 4}},
        {"SELECT TOP 2 ID, NR FROM MITGLIEDER ORDER BY 2", {1, 2, 3, 4}},
        {"SELECT TOP 1 ANZAHL FROM MITGLIEDER ORDER BY NR - NR", {3, 5, 7, 1, 2}},
        // DISTINCT counts distinct rows; a grouped query counts groups.
        {"SELECT DISTINCT TOP 2 NR FROM MITGLIEDER ORDER BY NR", {1, 2}},
        {"SELECT TOP 1 NR FROM MITGLIEDER GROUP BY NR ORDER BY Count(*) DESC", {2}},
        {"SELECT TOP 2 NR FROM MITGLIEDER GROUP BY NR HAVING NR > 1 ORDER BY NR", {2, 3}},
        // A TOP in a subquery, with its ties.
        {"SELECT ID FROM MITGLIEDER WHERE ID IN (SELECT TOP 2 ID FROM MITGLIEDER ORDER BY NR DESC) ORDER BY ID",
         {2, 3, 4, 5}},
        // Without an ORDER BY it is n rows.
        {"SELECT TOP 2 ID FROM MITGLIEDER", {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        QList<int> got = ids(QString::fromUtf8(c.sql));
        QList<int> expected = c.ids;
        // Ties come in no particular order among themselves.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
    EXPECT_TRUE(hasNoError(m_errors));
}

// ---------------------------------------------------------------------------------------------------------------
// German order with apostrophes and hyphens
// ---------------------------------------------------------------------------------------------------------------

TEST(GermanOrder, ApostrophesAndHyphensOnlyBreakTies)
{
    jet::GermanCollator collator;
    // Without a usable collator the comparisons below would mean nothing, so the test ends here.
    ASSERT_TRUE(collator.isValid());
    struct Case
    {
        const char *a;
        const char *b;
        // Compared exactly and not just by sign, so compare has to return -1, 0 or 1.
        int expected;
    };
    // Without its hyphen Müller-Lüdenscheidt continues with l after Müller, which puts it before
    // Müllerm and after Müllerk. O'Neill is read as oneill: n comes after the l of Oliver, and e
    // before the k of Onken. The typographic apostrophe counts like the plain one.
    const Case cases[] = {
        // At the first level the marks are not there.
        {"Müller-Lüdenscheidt", "Müllerm", -1},
        {"Müller-Lüdenscheidt", "Müllerk", 1},
        {"O'Neill", "Oliver", 1},
        {"O'Neill", "Onken", -1},
        {"O’Neill", "Onken", -1},
        {"Ab-c", "Abb", 1},
        {"Meyer-Ab", "Meyerz", -1},
        // Only where the rest is equal they decide, and never make two texts equal.
        {"O'Neill", "ONeill", -1},
        {"o'neill", "O'NEILL", 0},
        {"Müller-Lüdenscheidt", "MüllerLüdenscheidt", -1},
        // Other marks and blanks keep counting as before; case and accents too.
        {"Van Dyke", "Vandyke", -1},
        {"Meier", "MEIER", 0},
        {"Muller", "Müller", -1},
        {"Straße", "Strasse", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(collator.compare(a, b), c.expected);
        // Swapping the texts must turn the sign round. SQLite searches its indexes by this order
        // and would miss rows if the two directions disagreed.
        EXPECT_EQ(collator.compare(b, a), -c.expected);
        // The byte arrays are kept in variables because compareUtf8 gets only pointer and length
        // and the bytes must outlive the call.
        const QByteArray utf8A = a.toUtf8();
        const QByteArray utf8B = b.toUtf8();
        EXPECT_EQ(
            collator.compareUtf8({utf8A.constData(), size_t(utf8A.size())}, {utf8B.constData(), size_t(utf8B.size())}),
            c.expected)
            << "UTF-8 as SQLite hands it";
    }
}

// Hyphen and apostrophe are passed over at first: Müllerle, MüllerLüdenscheidt and Müllers differ
// after Müller by le, lü and s. O'Neill and ONeill are then equal, and the apostrophe puts O'Neill
// in front.
TEST_F(JetDialect, NamesSortAsWindowsSortsThem)
{
    const char *names[] = {"Müllers", "Müller-Lüdenscheidt", "Müllerle", "O'Neill", "Oliver", "Onken", "ONeill"};
    // Numbering from 10 keeps the new names apart from the five rows of SetUp, which the query
    // leaves out with ID >= 10.
    int id = 10;
    for (const char *name : names)
        ASSERT_TRUE(insertMember(id++, QString::fromUtf8(name)));
    QStringList sorted;
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID >= 10 ORDER BY NAME"));
    for (; rows && !rows->Eof(); rows->MoveNext())
        sorted << rows->Value(0).toString();
    EXPECT_EQ(sorted,
              (QStringList{"Müllerle", "Müller-Lüdenscheidt", "Müllers", "Oliver", "O'Neill", "ONeill", "Onken"}));
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER WHERE NAME = 'ONeill'")), QVariant(1))
        << "an apostrophe still makes a different name";
}

// A database whose text indexes were built under another order (older rules, another ICU) is reindexed when it
// is opened for writing; until then its index would miss rows that the new order puts elsewhere.
TEST_F(JetDialect, ADatabaseIndexedUnderAnotherOrderIsReindexedOnOpening)
{
    sqlite3 *raw = reopenSortingBackwards();
    ASSERT_TRUE(raw);
    // The new rows go into the NAME index by the backwards order, while the rows of SetUp were
    // entered by today's, so the index holds both. Setting VERSION to '1' marks the index as built
    // under other rules.
    for (const char *sql : {"INSERT INTO MITGLIEDER (ID, NAME) VALUES (20, 'O''Neill'), (21, 'Onken'), (22, 'Abel')",
                            "UPDATE zr_sortierung SET VERSION = '1'"})
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);

    ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    EXPECT_TRUE(m_db.CheckIntegrity(kObjekt, kRoutine)) << dbtest::describe(m_errors);
    // Three names were entered under the backwards order and Zander under today's. Each lookup by
    // NAME can use the index, so a row in the wrong place there would be counted as 0.
    for (const char *name : {"O'Neill", "Onken", "Abel", "Zander"}) {
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER WHERE NAME = ?"), {QString::fromUtf8(name)}),
                  QVariant(1))
            << name;
    }
    // The version is written anew together with the indexes, so the file is marked with the order
    // it now has.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSION FROM zr_sortierung")), QVariant(jet::germanCollationVersion()));
}

// The full check looks up every row in its indexes under today's order, so an index built under another order would
// make a sound file look damaged after an unclean end or before a compaction: the index is rebuilt first.
TEST_F(JetDialect, TheFullCheckSeesIndexesRebuiltUnderTodaysOrder)
{
    sqlite3 *raw = reopenSortingBackwards();
    ASSERT_TRUE(raw);
    // EXPECT prints the statement with SQLite's message, and the returned flag lets the caller
    // stop with ASSERT_TRUE.
    const auto run = [&raw](const char *sql) {
        const bool ok = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        EXPECT_TRUE(ok) << sql << ": " << sqlite3_errmsg(raw);
        return ok;
    };
    ASSERT_TRUE(run("INSERT INTO MITGLIEDER (ID, NAME) VALUES (20, 'O''Neill'), (21, 'Onken'), (22, 'Abel'), "
                    "(23, 'Bäcker'), (24, 'bauer'), (25, 'Ölmann'), (26, 'zeller'), (27, 'Ahrens')"));
    ASSERT_TRUE(run("UPDATE zr_sortierung SET VERSION = '1'"));
    // With a cache of only ten pages the large insert further down cannot stay in memory, and
    // SQLite has to write changed pages into the file before the transaction ends.
    ASSERT_TRUE(run("CREATE TABLE ROH (DATEN BLOB); PRAGMA cache_size=10"));
    const QString compacted = filePath(QStringLiteral("Kompakt.mdb"));
    // Copied before the transaction begins, so the copy has the old version and the backwards
    // index but no journal. It is used for the compaction at the end.
    ASSERT_TRUE(QFile::copy(m_path, compacted));

    // A writer that ends after it has written into the file leaves its journal behind.
    const QString journal = m_path + QStringLiteral("-journal");
    const QString kept = filePath(QStringLiteral("journal.kept"));
    ASSERT_TRUE(run("BEGIN IMMEDIATE; INSERT INTO ROH VALUES (randomblob(1000))"));
    // Six subqueries of two rows each join to 2^6 = 64 rows of 1000 bytes, about 64 KB, where ten
    // pages of 4096 bytes hold 40 KB.
    ASSERT_TRUE(
        run("INSERT INTO ROH SELECT randomblob(1000) FROM (SELECT 1 UNION ALL SELECT 2) a, "
            "(SELECT 1 UNION ALL SELECT 2) b, (SELECT 1 UNION ALL SELECT 2) c, (SELECT 1 UNION ALL SELECT 2) d, "
            "(SELECT 1 UNION ALL SELECT 2) e, (SELECT 1 UNION ALL SELECT 2) f"));
    // The journal has to be copied while the transaction is open, because ROLLBACK takes it away.
    ASSERT_TRUE(QFile::copy(journal, kept));
    ASSERT_TRUE(run("ROLLBACK"));
    sqlite3_close(raw);
    // Put back only after the connection is closed, for SQLite would otherwise deal with it
    // itself, and QFile::rename does not replace an existing file. The next opening then finds a
    // journal as after a writer that broke off.
    ASSERT_TRUE(QFile::rename(kept, journal));

    ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    EXPECT_TRUE(hasNoError(m_errors)) << dbtest::describe(m_errors);
    EXPECT_FALSE(QFileInfo::exists(journal)) << "the unfinished transaction was rolled back";
    EXPECT_TRUE(m_db.CheckIntegrity(kObjekt, kRoutine)) << dbtest::describe(m_errors);
    for (const char *name : {"O'Neill", "Onken", "Abel", "Bäcker", "bauer", "Ölmann", "zeller", "Ahrens", "Zander"}) {
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER WHERE NAME = ?"), {QString::fromUtf8(name)}),
                  QVariant(1))
            << name;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSION FROM zr_sortierung")), QVariant(jet::germanCollationVersion()));

    m_db.CloseIt();
    // The copy still has its index in backwards order, so a compaction that checks the file first
    // succeeds only if the index is rebuilt before that check.
    EXPECT_TRUE(m_db.CompactIt(compacted)) << dbtest::describe(m_errors);
    ASSERT_TRUE(m_db.OpenIt(compacted, true, true)) << dbtest::describe(m_errors);
    EXPECT_TRUE(m_db.CheckIntegrity(kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER WHERE NAME = ?"), {QStringLiteral("Ölmann")}),
              QVariant(1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSION FROM zr_sortierung")), QVariant(jet::germanCollationVersion()));
    EXPECT_TRUE(hasNoError(m_errors)) << dbtest::describe(m_errors);
}

} // namespace
