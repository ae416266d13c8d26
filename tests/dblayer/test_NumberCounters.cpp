// Keys and numbers issued by the layer: new IDs, the next free and the next higher number, numbers taken by the
// user, refused names, and two processes drawing from one database file at the same time.
#include "DbFixture.h"
#include "OtherUser.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

const QString members = QStringLiteral("MITGLIEDER");
const QString id = QStringLiteral("ID");
const QString nr = QStringLiteral("NR");

class Numbers : public DbFixture
{
protected:
    qint32 newId() { return m_db.GetNewId(members, id, kObjekt, kRoutine); }
    qint64 nextFree(double lowerBound = -99) { return m_db.GetNextFreeNr(nr, members, lowerBound, kObjekt, kRoutine); }
    qint64 nextHigher() { return m_db.GetNextNr(kObjekt, kRoutine, nr, members); }

    void setNumbers(const QList<int> &numbers)
    {
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER"), kObjekt, kRoutine));
        m_db.ExecuteNative(QStringLiteral("DELETE FROM zr_vergeben"), {}, kObjekt, kRoutine);
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM SATZZAEHLER"), kObjekt, kRoutine));
        m_errors.Clear();
        int key = 100;
        for (const int number : numbers)
            ASSERT_TRUE(insertMember(++key, QStringLiteral("Nr %1").arg(number), number));
    }
};

TEST_F(Numbers, NewIdsRiseAboveEveryKeyInTheTable)
{
    EXPECT_EQ(newId(), 1);
    EXPECT_EQ(newId(), 2) << "an ID counts as issued even before a row holds it";
    // Rows inserted with higher keys by hand, past the counter.
    ASSERT_TRUE(insertMember(50, QStringLiteral("Hand")));
    ASSERT_TRUE(insertMember(7, QStringLiteral("Hand")));
    EXPECT_EQ(newId(), 51);
    EXPECT_EQ(newId(), 52);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = 'ID'")),
              QVariant(52));
    // Each table and field has its own counter; names are found without regard to case.
    EXPECT_EQ(m_db.GetNewId(QStringLiteral("mitglieder"), QStringLiteral("anzahl"), kObjekt, kRoutine), 1);
    EXPECT_EQ(m_db.GetNewId(QStringLiteral("Mitglieder"), QStringLiteral("Id"), kObjekt, kRoutine), 53);
    EXPECT_EQ(rowCount(QStringLiteral("SATZZAEHLER")), 2);
    EXPECT_TRUE(hasNoError(m_errors));

    // Keys are 32-bit: past the largest one there is none to give, and that is said rather than wrapped round.
    ASSERT_TRUE(insertMember(2147483647, QStringLiteral("Letzter")));
    EXPECT_EQ(newId(), 0);
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    EXPECT_EQ(m_db.TransactionLevel(), 0);
}

// The counter row is written inside the caller's transaction, so a rollback takes it back in the database. The
// layer still never hands out an ID twice: one issued before the rollback may live on in the caller's memory.
TEST_F(Numbers, AnIdIssuedInARolledBackTransactionIsNotIssuedAgain)
{
    EXPECT_EQ(newId(), 1);
    ASSERT_TRUE(m_db.BeginTrans());
    const qint32 inside = newId();
    EXPECT_EQ(inside, 2);
    ASSERT_TRUE(insertMember(inside, QStringLiteral("Verworfen")));
    ASSERT_TRUE(m_db.RollbackTrans());
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = 'ID'")),
              QVariant(1))
        << "the stored counter goes back with the rollback";
    EXPECT_GT(newId(), inside);
    EXPECT_GT(nextHigher(), 0);
    EXPECT_TRUE(hasNoError(m_errors));
}

// Inside the caller's transaction the keys come from memory after the first; the counter is written at the commit.
// Whatever ends a transaction or a savepoint, no key is handed out twice and every key is higher than the one before.
TEST_F(Numbers, KeysDrawnInsideTransactionsRiseAcrossCommitsRollbacksAndSavepoints)
{
    const QString counter = QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = 'ID'");
    QList<qint32> drawn;
    const auto draw = [&] {
        const qint32 key = newId();
        EXPECT_GT(key, drawn.isEmpty() ? 0 : drawn.last());
        drawn << key;
        return key;
    };

    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("A")));
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("B")));
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_EQ(scalar(counter), QVariant(drawn.last())) << "the commit wrote the counter";

    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("C")));
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("im Savepoint verworfen")));
    ASSERT_TRUE(m_db.RollbackTrans());
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("im Savepoint bestaetigt")));
    ASSERT_TRUE(m_db.CommitTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("D")));
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_EQ(scalar(counter), QVariant(drawn.last()));

    ASSERT_TRUE(m_db.BeginTrans());
    const qint32 discarded = draw();
    ASSERT_TRUE(insertMember(discarded, QStringLiteral("verworfen")));
    ASSERT_TRUE(m_db.RollbackTrans());
    EXPECT_EQ(scalar(counter), QVariant(drawn.at(drawn.size() - 2))) << "the rollback took the counter back";
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("E")));
    ASSERT_TRUE(m_db.CommitTrans());
    ASSERT_TRUE(insertMember(draw(), QStringLiteral("F ohne Transaktion")));

    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER")), QVariant(7));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT ID) FROM MITGLIEDER")), QVariant(7));
    EXPECT_EQ(scalar(counter), QVariant(drawn.last()));
    EXPECT_EQ(m_db.TransactionLevel(), 0);
    EXPECT_TRUE(hasNoError(m_errors));
}

// Rows that bring keys of their own into the table during the transaction are not overtaken by the next key.
TEST_F(Numbers, KeysInsertedByHandInsideTheTransactionAreSeenByTheNextDraw)
{
    ASSERT_TRUE(m_db.BeginTrans());
    const qint32 first = newId();
    ASSERT_TRUE(insertMember(first, QStringLiteral("gezogen")));
    ASSERT_TRUE(insertMember(first + 10, QStringLiteral("von Hand")));
    EXPECT_EQ(newId(), first + 11);
    ASSERT_TRUE(m_db.ExecuteSQL(
        QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) SELECT ID + 100, NAME FROM MITGLIEDER"), kObjekt, kRoutine));
    EXPECT_EQ(newId(), first + 111);
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_TRUE(hasNoError(m_errors));
}

// Rows inserted by hand into two tables in turn count for each table's own keys alone, whatever the case its name
// is drawn under.
TEST_F(Numbers, KeysInsertedByHandIntoTablesInTurnAreSeenByEachTablesNextDraw)
{
    ASSERT_TRUE(m_db.tableDefs().createTable(dbtest::memberTable(QStringLiteral("VEREINE")), kObjekt, kRoutine));
    const auto clubId = [this] { return m_db.GetNewId(QStringLiteral("Vereine"), id, kObjekt, kRoutine); };
    ASSERT_TRUE(m_db.BeginTrans());
    const qint32 member = newId();
    const qint32 club = clubId();
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(insertMember(member + 10 * round, QStringLiteral("von Hand")));
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO VEREINE (ID, NAME) VALUES (?, 'von Hand')"),
                                    {club + 20 * round}, kObjekt, kRoutine));
    }
    EXPECT_EQ(newId(), member + 31);
    EXPECT_EQ(clubId(), club + 61);
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_TRUE(hasNoError(m_errors));
}

// After the first key of a table, the next ones in the same transaction run no statement; the commit writes the
// counter once.
TEST_F(Numbers, KeysInsideATransactionCostNoStatementAfterTheFirst)
{
    int statements = 0;
    sqlite3_trace_v2(
        m_db.database()->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *count, void *, void *) {
            ++*static_cast<int *>(count);
            return 0;
        },
        &statements);
    ASSERT_TRUE(m_db.BeginTrans());
    newId();
    const int afterFirst = statements;
    for (int i = 0; i < 100; ++i)
        newId();
    EXPECT_EQ(statements, afterFirst);
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_LE(statements - afterFirst, 3) << "counter and commit";
    sqlite3_trace_v2(m_db.database()->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(newId(), 102);
    EXPECT_TRUE(hasNoError(m_errors));
}

// A key is drawn from memory only while the write lock is held: read-only, and after SQLite itself ended the
// transaction, there is none.
TEST_F(Numbers, NoKeyWithoutTheWriteLock)
{
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_EQ(newId(), 1);
    // A statement that ends the whole transaction in SQLite, as a full disk would.
    EXPECT_FALSE(
        m_db.ExecuteNative(QStringLiteral("INSERT OR ROLLBACK INTO MITGLIEDER (ID, NAME) VALUES (1, 'a'), (1, 'b')"),
                           {}, kObjekt, kRoutine));
    m_errors.Clear();
    EXPECT_EQ(newId(), 0);
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.RollbackTrans());
    m_errors.Clear();
    EXPECT_EQ(newId(), 2) << "the key handed out before is not handed out again";

    m_db.CloseIt();
    ASSERT_TRUE(m_db.OpenIt(m_path, true, true));
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_EQ(newId(), 0);
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.RollbackTrans());
}

TEST_F(Numbers, NextFreeNumberFillsGapsFromTheLowerBoundOn)
{
    const struct
    {
        const char *what;
        QList<int> numbers;
        double lowerBound;
        double expected;
    } cases[] = {
        {"a gap", {1, 2, 4}, -99, 3},
        {"no bound starts at 1", {2, 3}, -99, 1},
        {"empty table", {}, -99, 1},
        {"bound 0 still starts at 1", {5}, 0, 1},
        {"no gap", {1, 2, 3}, -99, 4},
        {"bound inside the numbers", {1, 2, 3, 5}, 2, 4},
        {"bound above the numbers", {1, 2, 4}, 10, 10},
        {"fractional bound", {1, 2, 3}, 2.5, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setNumbers(c.numbers);
        EXPECT_EQ(nextFree(c.lowerBound), c.expected);
        EXPECT_TRUE(hasNoError(m_errors));
    }

    // An issued number is reserved until it is saved: the next call passes over it.
    setNumbers({1, 2, 4});
    EXPECT_EQ(nextFree(), 3);
    EXPECT_EQ(nextFree(), 5);
    ASSERT_TRUE(insertMember(3, QStringLiteral("Drei"), 3));
    EXPECT_EQ(nextFree(), 6);
    EXPECT_EQ(nextFree(3), 7);
}

TEST_F(Numbers, NextHigherNumberRisesAboveTheHighestEachCall)
{
    setNumbers({1, 2, 4});
    EXPECT_EQ(nextHigher(), 5);
    EXPECT_EQ(nextHigher(), 6);
    ASSERT_TRUE(insertMember(1, QStringLiteral("Hoch"), 40));
    EXPECT_EQ(nextHigher(), 41);
    EXPECT_EQ(nextFree(), 3) << "the gaps below stay free";
    EXPECT_TRUE(hasNoError(m_errors));
}

// A number handed out is reserved until it is saved, whichever way it was asked for: the next request, of either
// kind and from either of two users on the file, passes over it. A peek tells the number the next higher request
// would give, and hands out nothing.
TEST_F(Numbers, NextFreeAndNextHigherNeverHandOutOneNumberTwice)
{
    // One letter a request: f the next free number, b the next free one from 10 on, h the next higher number, p a
    // peek at it, each from this user; F, H and P the same from the other user.
    const struct
    {
        const char *what;
        QList<int> numbers;
        const char *requests;
        QList<double> expected;
    } cases[] = {
        {"free, then higher", {1, 2, 3}, "fh", {4, 5}},
        {"higher, then free", {1, 2, 3}, "hf", {4, 5}},
        {"free fills a gap, higher goes above", {1, 2, 4}, "fhf", {3, 5, 6}},
        {"free from a bound above the numbers, then higher", {1, 2, 3}, "bhf", {10, 11, 4}},
        {"the other user asks for the higher one", {1, 2, 3}, "fH", {4, 5}},
        {"the other user asks for the free one", {1, 2, 3}, "hF", {4, 5}},
        {"turn about in an empty table", {}, "fHhFfh", {1, 2, 3, 4, 5, 6}},
        {"a peek is the next higher number and takes none", {1, 2, 3}, "pPhh", {4, 4, 4, 5}},
        {"a peek sees what the other user was handed", {1, 2, 4}, "HfPh", {5, 3, 6, 6}},
    };
    clsErrors otherErrors;
    clsDbLayer other;
    other.setErrors(&otherErrors);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setNumbers(c.numbers);
        // Both users start afresh: nothing handed out before this case is kept in a connection's memory.
        m_db.CloseIt();
        ASSERT_TRUE(m_db.OpenIt(m_path, false, true));
        other.CloseIt();
        ASSERT_TRUE(other.OpenIt(m_path, false, true));
        QList<double> handedOut;
        for (const char *request = c.requests; *request; ++request) {
            clsDbLayer &db = QChar::fromLatin1(*request).isUpper() ? other : m_db;
            switch (QChar::toLower(char16_t(*request))) {
            case 'f':
                handedOut << db.GetNextFreeNr(nr, members, -99, kObjekt, kRoutine);
                break;
            case 'b':
                handedOut << db.GetNextFreeNr(nr, members, 10, kObjekt, kRoutine);
                break;
            case 'p':
                handedOut << db.PeekNextNr(kObjekt, kRoutine, nr, members);
                break;
            default:
                handedOut << db.GetNextNr(kObjekt, kRoutine, nr, members);
            }
        }
        EXPECT_EQ(handedOut, c.expected);
        EXPECT_TRUE(hasNoError(m_errors));
        EXPECT_TRUE(hasNoError(otherErrors));
    }
}

TEST_F(Numbers, ATakenNumberRaisesTheCounterAndIsReserved)
{
    setNumbers({1, 2, 4});
    EXPECT_TRUE(m_db.TakeNr(members, nr, QStringLiteral("20"), kObjekt, kRoutine));
    EXPECT_EQ(nextHigher(), 21);
    EXPECT_TRUE(m_db.TakeNr(members, nr, QStringLiteral(" 3 "), kObjekt, kRoutine));
    EXPECT_EQ(nextFree(), 5) << "3 was taken by hand";
    EXPECT_EQ(nextHigher(), 22) << "a lower taken number leaves the counter alone";
    EXPECT_TRUE(hasNoError(m_errors));

    EXPECT_FALSE(m_db.TakeNr(members, nr, QStringLiteral("drei"), kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    m_errors.Clear();
    EXPECT_EQ(nextHigher(), 23);
}

// A save takes its member's numbers each time inside the caller's transaction; what that transaction does to the
// counter and the reservations in between (a savepoint given up, a counter or reservation written by a statement)
// holds for the next number taken.
TEST_F(Numbers, NumbersTakenInsideATransactionFollowTheCounterAsItStands)
{
    setNumbers({1, 2});
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS zr_vergeben"), {}, kObjekt, kRoutine));
    const auto take = [this](const char *number) {
        return m_db.TakeNr(members, nr, QString::fromLatin1(number), kObjekt, kRoutine);
    };
    const auto counter = [this] {
        return scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = 'NR'"));
    };
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_TRUE(take("50"));
    ASSERT_TRUE(m_db.RollbackTrans()) << "takes back the counter row and the reservations table";
    EXPECT_TRUE(take("30"));
    EXPECT_TRUE(take("20"));
    EXPECT_EQ(counter(), QVariant(30));
    ASSERT_TRUE(m_db.ExecuteNative(
        QStringLiteral("UPDATE SATZZAEHLER SET WERT = 10 WHERE TABELLE = 'MITGLIEDER' AND FELD = 'NR'"), {}, kObjekt,
        kRoutine));
    EXPECT_TRUE(take("25"));
    EXPECT_EQ(counter(), QVariant(25));
    EXPECT_TRUE(take("20")) << "taken twice, reserved once";
    // Reservations the transaction deletes or takes back are written again when their number is taken again.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("DELETE FROM zr_vergeben WHERE NR = 20"), {}, kObjekt, kRoutine));
    EXPECT_TRUE(take("20"));
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_TRUE(take("22"));
    ASSERT_TRUE(m_db.RollbackTrans());
    EXPECT_TRUE(take("22"));
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(NR, ',') FROM (SELECT NR FROM zr_vergeben ORDER BY NR)")),
              QVariant(QStringLiteral("20,22,25,30")));
    EXPECT_EQ(nextHigher(), 31) << "above the counter and the reserved 30";
    EXPECT_TRUE(hasNoError(m_errors));
}

// Many numbers taken at once leave what taking each alone leaves: the counter and the reservations (each once, also
// a number given twice or reserved before); outside a transaction, inside one, and more numbers than one statement
// holds.
TEST_F(Numbers, ManyNumbersTakenAtOnceAreTakenAsEachAlone)
{
    QList<qint64> many;
    for (qint64 n = 1000; n < 1450; ++n)
        many << n;
    const struct
    {
        const char *name;
        QList<qint64> numbers;
        bool inTransaction;
    } cases[] = {
        {"outside a transaction", {20, 3, 20, 7}, false},
        {"inside a transaction", {20, 3, 20, 7, 2, 25}, true},
        {"more than a statement holds", many, true},
    };
    const auto state = [this] {
        return scalar(QStringLiteral("SELECT (SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = "
                                     "'NR') || '/' || (SELECT group_concat(NR, ',') FROM (SELECT NR FROM zr_vergeben "
                                     "WHERE TABELLE = 'MITGLIEDER' AND FELD = 'NR' ORDER BY NR))"))
            .toString();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto taken = [&](bool together) {
            setNumbers({1, 2, 4});
            ASSERT_TRUE(m_db.TakeNr(members, nr, QStringLiteral("7"), kObjekt, kRoutine)); // reserved before
            if (c.inTransaction) {
                ASSERT_TRUE(m_db.BeginTrans());
            }
            if (together) {
                EXPECT_TRUE(m_db.TakeNrs(members, nr, c.numbers, kObjekt, kRoutine));
            } else {
                for (const qint64 number : c.numbers)
                    EXPECT_TRUE(m_db.TakeNr(members, nr, QString::number(number), kObjekt, kRoutine));
            }
            if (c.inTransaction) {
                ASSERT_TRUE(m_db.CommitTrans());
            }
        };
        taken(false);
        const QString alone = state();
        taken(true);
        EXPECT_EQ(state(), alone);
        EXPECT_TRUE(hasNoError(m_errors));
    }
}

// Table and column names are checked against the database, never pasted into a statement unseen.
// Numbers beyond 2^53, where a double holds 2^53 + 1 as 2^53 and would hand one number out twice: the counter,
// the reservations and the numbers handed out stay exact.
TEST_F(Numbers, NumbersBeyondWhatADoubleHoldsAreHandedOutExactly)
{
    constexpr qint64 top = qint64(1) << 53;
    setNumbers({});
    ASSERT_TRUE(m_db.TakeNr(members, nr, QString::number(top), kObjekt, kRoutine));
    EXPECT_EQ(nextHigher(), top + 1);
    EXPECT_EQ(nextHigher(), top + 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = 'NR'"))
                  .toLongLong(),
              top + 2);
    // Every one of them is reserved apart from the others: the next free number from the top on passes over all.
    EXPECT_EQ(m_db.GetNextFreeNr(nr, members, double(top), kObjekt, kRoutine), top + 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT NR) FROM zr_vergeben WHERE NR >= ?"), {top}).toInt(), 4);
    ASSERT_TRUE(m_db.TakeNr(members, nr, QString::number(top + 10), kObjekt, kRoutine));
    EXPECT_EQ(nextHigher(), top + 11);
    EXPECT_TRUE(hasNoError(m_errors));
}

// Counters and reservations as older versions stored them, in floating point, are read on: a counter with a
// fraction counts by its whole part, and a reservations table of doubles is rebuilt with its reservations kept.
TEST_F(Numbers, CountersAndReservationsOfOlderVersionsAreReadOn)
{
    setNumbers({1, 2});
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS zr_vergeben"), {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE zr_vergeben (TABELLE TEXT NOT NULL, FELD TEXT NOT "
                                                  "NULL, NR DOUBLE NOT NULL, ZEIT DOUBLE NOT NULL, PRIMARY KEY "
                                                  "(TABELLE, FELD, NR))"),
                                   {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO zr_vergeben VALUES ('MITGLIEDER', 'NR', 3, "
                                                  "julianday('now')), ('MITGLIEDER', 'NR', 6.5, julianday('now'))"),
                                   {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) VALUES (1, "
                                                  "'MITGLIEDER', 'NR', 4.5)"),
                                   {}, kObjekt, kRoutine));
    m_db.CloseIt();
    ASSERT_TRUE(m_db.OpenIt(m_path, false, true));
    EXPECT_EQ(nextFree(), 4) << "3 stays reserved";
    EXPECT_EQ(scalar(QStringLiteral("SELECT type FROM pragma_table_info('zr_vergeben') WHERE name = 'NR'")).toString(),
              QStringLiteral("INTEGER"));
    EXPECT_EQ(nextFree(), 5);
    EXPECT_EQ(nextFree(), 6) << "6.5 holds no whole number";
    EXPECT_EQ(nextFree(), 7);
    EXPECT_EQ(nextHigher(), 8) << "above the reservation of 7, and the counter of 4.5";
    const qint64 top = (qint64(1) << 53) + 1;
    ASSERT_TRUE(m_db.TakeNr(members, nr, QString::number(top), kObjekt, kRoutine));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM zr_vergeben WHERE NR > 8")).toLongLong(), top);
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(Numbers, UnknownNamesAreRefusedWithOneEntry)
{
    ASSERT_TRUE(insertMember(1, QStringLiteral("Bleibt"), 1));
    const struct
    {
        QString table;
        QString field;
    } names[] = {
        {QStringLiteral("GIBTESNICHT"), id},
        {members, QStringLiteral("GIBTESNICHT")},
        {QStringLiteral("MITGLIEDER; DROP TABLE MITGLIEDER; --"), id},
        {QStringLiteral("MITGLIEDER\" WHERE 0; DROP TABLE MITGLIEDER; --"), id},
        {members, QStringLiteral("ID) FROM MITGLIEDER; DELETE FROM MITGLIEDER; --")},
        {members, QStringLiteral("\"ID\" + 1000")},
        {QString(), id},
        {members, QString()},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(QString(n.table + QLatin1Char('.') + n.field).toStdString());
        const std::function<bool()> calls[] = {
            [&] { return m_db.GetNewId(n.table, n.field, kObjekt, kRoutine) != 0; },
            [&] { return m_db.GetNextFreeNr(n.field, n.table, -99, kObjekt, kRoutine) != 0; },
            [&] { return m_db.GetNextNr(kObjekt, kRoutine, n.field, n.table) != 0; },
            [&] { return m_db.TakeNr(n.table, n.field, QStringLiteral("9"), kObjekt, kRoutine); },
            // A tree's table without the counter column is refused as well.
            [&] {
                return m_db.NextChildKey(n.table, QStringLiteral("K"), 1, kObjekt, kRoutine) != QStringLiteral("K");
            },
        };
        for (const auto &call : calls) {
            m_errors.Clear();
            EXPECT_FALSE(call());
            EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
            EXPECT_EQ(m_db.TransactionLevel(), 0);
        }
    }
    EXPECT_EQ(rowCount(members), 1);
    EXPECT_EQ(rowCount(QStringLiteral("SATZZAEHLER")), 0);
}

// A request made inside the caller's transaction belongs to it and goes with its rollback.
TEST_F(Numbers, ARequestInsideTheCallersTransactionIsUndoneWithIt)
{
    setNumbers({1, 2});
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_EQ(nextFree(), 3);
    EXPECT_EQ(m_db.TransactionLevel(), 1) << "the request leaves the caller's transaction open";
    ASSERT_TRUE(m_db.RollbackTrans());
    EXPECT_EQ(nextFree(), 3) << "the reservation went with the rollback";
    EXPECT_TRUE(hasNoError(m_errors));
}

// Two layer objects on one file take turns with their transactions, as two users do; each holds keys in memory only
// while its transaction holds the write lock.
TEST_F(Numbers, TwoLayersOnOneFileDrawInTurn)
{
    clsErrors otherErrors;
    clsDbLayer other;
    other.setErrors(&otherErrors);
    ASSERT_TRUE(other.OpenIt(m_path, false, true));
    clsDbLayer *const layers[] = {&m_db, &other};
    QList<qint32> saved;
    qint32 highest = 0;
    for (int round = 0; round < 6; ++round) {
        clsDbLayer &db = *layers[round % 2];
        SCOPED_TRACE(round);
        ASSERT_TRUE(db.BeginTrans());
        QList<qint32> keys;
        for (int i = 0; i < 3; ++i) {
            keys << db.GetNewId(members, id, kObjekt, kRoutine);
            EXPECT_GT(keys.last(), highest);
            highest = keys.last();
            ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (?, ?)"),
                                      {keys.last(), QStringLiteral("Runde %1").arg(round)}, kObjekt, kRoutine));
        }
        // Every third round is given up; its keys may come again from the other layer, never from this one.
        if (round % 3 == 2) {
            ASSERT_TRUE(db.RollbackTrans());
            highest = saved.isEmpty() ? 0 : saved.last();
        } else {
            ASSERT_TRUE(db.CommitTrans());
            saved << keys;
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT ID) FROM MITGLIEDER")), QVariant(saved.size()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(ID) FROM MITGLIEDER")), QVariant(saved.last()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MITGLIEDER' AND FELD = 'ID'")),
              QVariant(saved.last()));
    EXPECT_TRUE(hasNoError(m_errors));
    EXPECT_TRUE(hasNoError(otherErrors));
}

// ---------------------------------------------------------------------------------------------------------------
// Two processes on one file

class TwoProcesses : public DbFixture
{
protected:
    static constexpr int idsPerProcess = 300;
    static constexpr int numbersPerProcess = 100;

    void SetUp() override
    {
        DbFixture::SetUp();
        TableDef numbers;
        numbers.name = QStringLiteral("NUMMERN");
        numbers.fields = {{QStringLiteral("NR"), jetDouble, 8}, {QStringLiteral("PROZESS"), jetLong, 4}};
        numbers.indexes = {{QStringLiteral("NR"), false, true, false, {QStringLiteral("NR")}}};
        ASSERT_TRUE(m_db.tableDefs().createTable(numbers, kObjekt, kRoutine));
        // Keys held by rows from before the test, so that the counter has to look at the table.
        ASSERT_TRUE(insertMember(1, QStringLiteral("Alt")));
        ASSERT_TRUE(insertMember(2, QStringLiteral("Alt")));
    }

    // The work of one user: 0, or the number of the step that failed.
    int work(int process) const
    {
        clsErrors errors;
        clsDbLayer db;
        db.setErrors(&errors);
        if (!db.OpenIt(m_path, false, true))
            return 2;
        int numbersLeft = numbersPerProcess;
        for (int i = 0; i < idsPerProcess; ++i) {
            if (!db.BeginTrans())
                return 3;
            const qint32 key = db.GetNewId(members, id, kObjekt, kRoutine);
            if (key <= 0 ||
                !db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, ANZAHL) VALUES (?, ?, ?)"),
                               {key, QStringLiteral("Prozess %1").arg(process), i}, kObjekt, kRoutine) ||
                !db.CommitTrans())
                return 4;
            // Every third key, a number drawn and saved outside any transaction of the caller.
            if (i % 3 == 0 && numbersLeft > 0) {
                --numbersLeft;
                const double number = db.GetNextFreeNr(nr, QStringLiteral("NUMMERN"), -99, kObjekt, kRoutine);
                if (number <= 0 || !db.ExecuteSQL(QStringLiteral("INSERT INTO NUMMERN (NR, PROZESS) VALUES (?, ?)"),
                                                  {number, process}, kObjekt, kRoutine))
                    return 5;
            }
        }
        if (errors.Count() != 0) {
            std::fprintf(stderr, "process %d:%s\n", process, dbtest::describe(errors).c_str());
            return 6;
        }
        return 0;
    }
};

TEST_F(TwoProcesses, DrawUniqueKeysAndNumbersFromOneFile)
{
    // The users open the file themselves.
    m_db.CloseIt();
    OtherUser users[2];
    for (int process = 0; process < 2; ++process)
        ASSERT_TRUE(
            users[process].start([this, process](const QString &) { return QString::number(work(process + 1)); }));
    // Both started, they draw at the same time.
    for (OtherUser &user : users)
        user.tell(QStringLiteral("ziehen"));
    for (OtherUser &user : users)
        EXPECT_EQ(user.nextLine(), QStringLiteral("0"));
    ASSERT_TRUE(m_db.OpenIt(m_path, false, true));
    EXPECT_EQ(rowCount(members), 2 + 2 * idsPerProcess);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT ID) FROM MITGLIEDER")), QVariant(2 + 2 * idsPerProcess));
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(ID) FROM MITGLIEDER")), QVariant(2 + 2 * idsPerProcess))
        << "no key was skipped";
    for (const int process : {1, 2})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER WHERE NAME = ?"),
                         {QStringLiteral("Prozess %1").arg(process)}),
                  QVariant(idsPerProcess));
    EXPECT_EQ(rowCount(QStringLiteral("NUMMERN")), 2 * numbersPerProcess);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT NR) FROM NUMMERN")), QVariant(2 * numbersPerProcess));
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(NR) FROM NUMMERN")), QVariant(double(2 * numbersPerProcess)))
        << "every number was drawn from the gap-free start";
    EXPECT_TRUE(m_db.CheckIntegrity(kObjekt, kRoutine));
    EXPECT_TRUE(hasNoError(m_errors));
}

} // namespace
