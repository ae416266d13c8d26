// Two database files written by one transaction of the layer: both commit or neither does, also when another
// program holds one of them, and each layer's listeners hear what was written into its own file. The sqlite3 shell
// reads what the files hold afterwards.

#include "DbFixture.h"
#include "SqliteShell.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/DBTransaction.h"
#include "SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

class AttachedDatabaseTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_yearPath = filePath(QStringLiteral("Jahr.mdb"));
        ASSERT_TRUE(createDatabase(m_yearPath)) << dbtest::describe(m_errors);
        m_year.setErrors(&m_errors);
        ASSERT_TRUE(m_year.OpenIt(m_yearPath, false, true)) << dbtest::describe(m_errors);
        m_hearing = m_db.watchTables([this](const QSet<QString> &tables) { heardByHost << tables; });
        m_yearHearing = m_year.watchTables([this](const QSet<QString> &tables) { heardByYear << tables; });
        m_errors.Clear();
    }

    // One row in each file: the host's by its own statement, the year's through the joined connection. The counter
    // table, which both files hold, is the host's under its plain name.
    bool writeBoth(const AttachedDatabase &joined, int id)
    {
        return insertMember(id, QStringLiteral("Verein %1").arg(id)) &&
               m_db.GetNewId(QStringLiteral("MITGLIEDER"), QStringLiteral("ID"), kObjekt, kRoutine) > 0 &&
               m_db.ExecuteNative(QStringLiteral("INSERT INTO %1 (ID, NAME) VALUES (?, ?)")
                                      .arg(joined.table(QStringLiteral("MITGLIEDER"))),
                                  {id, QStringLiteral("Jahr %1").arg(id)}, kObjekt, kRoutine);
    }

    QStringList names(const QString &file)
    {
        return sqliteshell::rows(file, QStringLiteral("SELECT ID || ' ' || NAME FROM MITGLIEDER ORDER BY ID"));
    }
    QString counters(const QString &file)
    {
        return sqliteshell::value(file, QStringLiteral("SELECT count(*) || ':' || total(WERT) FROM SATZZAEHLER"));
    }

    QString m_yearPath;
    clsDbLayer m_year;
    QList<QSet<QString>> heardByHost;
    QList<QSet<QString>> heardByYear;
    std::shared_ptr<void> m_hearing;
    std::shared_ptr<void> m_yearHearing;
};

TEST_F(AttachedDatabaseTest, OneTransactionWritesBothFilesAndEachLayerHearsItsOwnTables)
{
    {
        AttachedDatabase joined(m_db, m_year, kObjekt, kRoutine);
        ASSERT_TRUE(joined.attached()) << dbtest::describe(m_errors);
        DBTransaction transaction(&m_db);
        ASSERT_TRUE(transaction.begun());
        ASSERT_TRUE(writeBoth(joined, 1)) << dbtest::describe(m_errors);
        // The year's own connection reads the year as it stood before.
        EXPECT_EQ(scalar(m_year, QStringLiteral("SELECT count(*) FROM MITGLIEDER")).toInt(), 0);
        EXPECT_TRUE(heardByHost.isEmpty() && heardByYear.isEmpty());
        ASSERT_TRUE(transaction.commit()) << dbtest::describe(m_errors);
    }
    EXPECT_EQ(names(m_path), QStringList{QStringLiteral("1 Verein 1")});
    EXPECT_EQ(names(m_yearPath), QStringList{QStringLiteral("1 Jahr 1")});
    EXPECT_EQ(counters(m_path).left(2), QStringLiteral("1:"));
    EXPECT_EQ(counters(m_yearPath), QStringLiteral("0:0.0"));
    EXPECT_EQ(heardByHost, (QList<QSet<QString>>{{QStringLiteral("MITGLIEDER"), QStringLiteral("SATZZAEHLER")}}));
    EXPECT_EQ(heardByYear, (QList<QSet<QString>>{{QStringLiteral("MITGLIEDER")}}));

    // Parted again, each layer writes its own file alone.
    EXPECT_TRUE(m_year.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (2, 'Jahr 2')"), {}, kObjekt,
                                  kRoutine));
    EXPECT_TRUE(insertMember(2, QStringLiteral("Verein 2")));
    EXPECT_EQ(names(m_yearPath).size(), 2);
    EXPECT_EQ(names(m_path).size(), 2);
    EXPECT_TRUE(dbtest::hasNoError(m_errors));
}

// Another program holds one of the files: the transaction over both stops without writing either, and goes through
// once the other program has let go.
TEST_F(AttachedDatabaseTest, AFileAnotherProgramHoldsStopsTheTransactionOnBothFiles)
{
    // The other program holds on for longer than the layer waits.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {}, kObjekt, kRoutine));
    const struct
    {
        const char *what;
        bool holdsYear;
        const char *begin;
        bool writes; // whether the work is written before the commit stops it, or cannot begin
    } cases[] = {
        {"a read of the year's file, which outlasts the wait at the commit", true, "BEGIN", true},
        {"a read of the host's file", false, "BEGIN", true},
        {"a write begun on the year's file", true, "BEGIN IMMEDIATE", false},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        heardByHost.clear();
        heardByYear.clear();
        m_errors.Clear();
        const QString counted = counters(m_path);
        {
            sqliteshell::Holder other(c.holdsYear ? m_yearPath : m_path, QString::fromLatin1(c.begin));
            ASSERT_TRUE(other.held());
            AttachedDatabase joined(m_db, m_year, kObjekt, kRoutine);
            ASSERT_TRUE(joined.attached()) << dbtest::describe(m_errors);
            DBTransaction transaction(&m_db);
            ASSERT_EQ(transaction.begun(), c.writes) << dbtest::describe(m_errors);
            if (c.writes) {
                ASSERT_TRUE(writeBoth(joined, id)) << dbtest::describe(m_errors);
                EXPECT_FALSE(transaction.commit());
            }
            EXPECT_GT(m_errors.Count(), 0);
        }
        EXPECT_EQ(names(m_path).size(), id - 1);
        EXPECT_EQ(names(m_yearPath).size(), id - 1);
        EXPECT_EQ(counters(m_path), counted);
        EXPECT_TRUE(heardByHost.isEmpty() && heardByYear.isEmpty());

        // Let go, the same work goes through on both files.
        m_errors.Clear();
        {
            AttachedDatabase joined(m_db, m_year, kObjekt, kRoutine);
            DBTransaction transaction(&m_db);
            ASSERT_TRUE(transaction.begun() && writeBoth(joined, id) && transaction.commit())
                << dbtest::describe(m_errors);
        }
        EXPECT_EQ(names(m_path).size(), id);
        EXPECT_EQ(names(m_yearPath).size(), id);
        EXPECT_TRUE(dbtest::hasNoError(m_errors));
    }
}

TEST_F(AttachedDatabaseTest, JoiningIsRefusedWhereOneTransactionCouldNotHoldBoth)
{
    clsDbLayer closed;
    closed.setErrors(&m_errors);
    const struct
    {
        const char *what;
        std::function<void()> arrange, undo;
        clsDbLayer *partner;
    } cases[] = {
        {"the host is inside a transaction", [this] { m_db.BeginTrans(); }, [this] { m_db.RollbackTrans(); }, &m_year},
        {"the partner's file is the host's", [] {}, [] {}, &m_db},
        {"the partner has no file open", [] {}, [] {}, &closed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_errors.Clear();
        c.arrange();
        {
            AttachedDatabase joined(m_db, *c.partner, kObjekt, QStringLiteral("verbinden"));
            EXPECT_FALSE(joined.attached());
            EXPECT_TRUE(dbtest::hasOneError(m_errors, kObjekt, QStringLiteral("verbinden")));
        }
        c.undo();
    }
    // A second join while one stands.
    m_errors.Clear();
    AttachedDatabase first(m_db, m_year, kObjekt, kRoutine);
    ASSERT_TRUE(first.attached());
    AttachedDatabase second(m_db, m_year, kObjekt, QStringLiteral("verbinden"));
    EXPECT_FALSE(second.attached());
    EXPECT_TRUE(dbtest::hasOneError(m_errors, kObjekt, QStringLiteral("verbinden")));
}

// The partner's file taken away while the partner holds it open (another user moved it): the join is refused and
// makes no empty file in its place, and neither does a connection that may make its own file (one that has just made
// it) when it joins a file that is not there.
TEST_F(AttachedDatabaseTest, AJoinNeverMakesTheFileItJoins)
{
    const QString aside = filePath(QStringLiteral("Jahr.weg"));
    ASSERT_TRUE(QFile::rename(m_yearPath, aside));
    {
        AttachedDatabase joined(m_db, m_year, kObjekt, QStringLiteral("verbinden"));
        EXPECT_FALSE(joined.attached());
        EXPECT_TRUE(dbtest::hasOneError(m_errors, kObjekt, QStringLiteral("verbinden")));
    }
    EXPECT_FALSE(QFileInfo::exists(m_yearPath));
    ASSERT_TRUE(QFile::rename(aside, m_yearPath));

    SqliteDatabase::Outcome failure;
    const std::unique_ptr<SqliteDatabase> made = SqliteDatabase::create(filePath(QStringLiteral("Neu.mdb")), failure);
    ASSERT_TRUE(made) << failure.message.toStdString();
    const QString missing = filePath(QStringLiteral("Fehlt.mdb"));
    EXPECT_FALSE(made->attach(missing, QStringLiteral("fehlt")).ok);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(made->attach(m_yearPath, QStringLiteral("jahr")).ok);
}

} // namespace
