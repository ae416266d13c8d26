// A statement that waits for a file another program holds shows the wait indicator while it waits, whichever
// statement it is and however long it was told to wait, and takes it away when it has its lock or gives up; a wait
// of a moment shows nothing, nor a wait of another thread than the windows' one.
#include "DbFixture.h"
#include "SqliteShell.h"

#include "platform/WaitIndicator.h"
#include "TimeBounds.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <vector>

using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

class WaitForOthers : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(insertMember(1, QStringLiteral("Albers")));
        // What the indicator was told, and whether the other program still held the file when it was shown.
        platform::setWaitIndicator([this](bool visible) {
            shown.push_back(visible);
            if (visible)
                shownWhileHeld = !QFileInfo::exists(letGo);
        });
    }

    // The write and the read of the cases, each through the layer's roads.
    bool work(bool write)
    {
        if (write)
            return insertMember(2, QStringLiteral("Berger"));
        const DBRecordsetPtr rows =
            m_db.OpenRecordset(QStringLiteral("SELECT NAME FROM MITGLIEDER"), {}, kObjekt, kRoutine, dbOpenSnapshot);
        return rows && !rows->Eof();
    }

    std::vector<bool> shown;
    bool shownWhileHeld = false;
    const QString letGo = filePath(QStringLiteral("losgelassen"));
};

// The other program holds the file for writing (which shuts out readers too) and lets it go after a second; the
// statement, told to wait longer than that, waits and then works.
TEST_F(WaitForOthers, AStatementShowsTheWaitIndicatorWhileItWaitsForAHeldFile)
{
    for (const bool write : {true, false}) {
        SCOPED_TRACE(write ? "a write" : "a read");
        shown.clear();
        QFile::remove(letGo);
        sqliteshell::Holder other(m_path, QStringLiteral("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(other.held());
        other.letGoAfter(1000, letGo);
        QElapsedTimer waited;
        waited.start();
        EXPECT_TRUE(work(write)) << dbtest::describe(m_errors);
        EXPECT_GE(waited.elapsed(), 900);
        EXPECT_EQ(shown, (std::vector<bool>{true, false}));
        EXPECT_TRUE(shownWhileHeld);
        m_errors.Clear();
    }
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 2);
}

// The statement's wait is shorter than the other program's hold: the indicator shows while it waits and goes when it
// gives up, with the error of the held file.
TEST_F(WaitForOthers, AWaitThatOutlastsTheStatementsWaitTakesTheIndicatorAwayAsItGivesUp)
{
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 400"), {}, kObjekt, kRoutine));
    sqliteshell::Holder other(m_path, QStringLiteral("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(work(true));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(shownWhileHeld);
    EXPECT_GT(m_errors.Count(), 0);
    m_errors.Clear();
    other.release();
    EXPECT_TRUE(work(true)) << dbtest::describe(m_errors);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

// A statement of another thread (a file checked in the background) waits as long, but the box belongs to the
// windows' thread: nothing shows.
TEST_F(WaitForOthers, AWaitOfAnotherThreadShowsNothing)
{
    sqliteshell::Holder other(m_path, QStringLiteral("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.held());
    other.letGoAfter(500, letGo);
    bool worked = false;
    QThread *thread = QThread::create([this, &worked] {
        clsErrors errors;
        clsDbLayer layer;
        layer.setErrors(&errors);
        worked = layer.OpenIt(m_path, false, true) &&
                 layer.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (3, 'Clausen')"), kObjekt,
                                  kRoutine);
    });
    thread->start();
    ASSERT_TRUE(thread->wait(testtime::bound(30000)));
    delete thread;
    EXPECT_TRUE(worked);
    EXPECT_TRUE(shown.empty());
}

} // namespace
