// The unit of work over two files joins the second file before its transaction begins and parts it only after the
// transaction has ended, however the work ends: both files then hold the work or neither does, and the connection is
// free for the next join. The sqlite3 shell reads what each file holds.

#include "ClubFixture.h"
#include "SqliteShell.h"

#include "pattern/JoinedUnitOfWork.h"
#include "WriteCheck.h"

#include <functional>

namespace {

class JoinedUnitOfWorkTest : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        partnerPath = folder.filePath(QStringLiteral("partner.mdb"));
        ASSERT_TRUE(QFile::copy(databasePath, partnerPath));
        partner.setErrors(&errors);
        ASSERT_TRUE(partner.OpenIt(partnerPath, false, true)) << errorText();
    }

    void TearDown() override
    {
        partner.CloseIt();
        ClubFixture::TearDown();
    }

    // One catalogue row in each file: the host's by its own connection, the partner's through it.
    bool writeBoth(pattern::JoinedUnitOfWork &work, qint32 id)
    {
        const writecheck::TestWrites planted("a row in each file by hand, the work the test judges");
        const QString row = QStringLiteral("INSERT INTO %1 (ID, ART, NR, NAME) VALUES (?, 'A', ?, 'Gemeinsam')");
        return db().ExecuteNative(row.arg(QStringLiteral("STAMM1")), {id, id}, QStringLiteral("Test"),
                                  QStringLiteral("writeBoth")) &&
               db().ExecuteNative(row.arg(work.partner().table(QStringLiteral("STAMM1"))), {id, id},
                                  QStringLiteral("Test"), QStringLiteral("writeBoth"));
    }

    QString rows(const QString &file, qint32 id)
    {
        return sqliteshell::value(file, QStringLiteral("SELECT count(*) FROM STAMM1 WHERE ID = %1").arg(id));
    }

    QString partnerPath;
    clsDbLayer partner;
};

TEST_F(JoinedUnitOfWorkTest, BothFilesHoldTheWorkOrNeitherAndTheSecondFileIsPartedAfterwards)
{
    const struct
    {
        const char *what;
        std::function<void(pattern::JoinedUnitOfWork &)> end;
        bool stands;
        int errors;
    } cases[] = {
        {"committed", [](pattern::JoinedUnitOfWork &work) { EXPECT_TRUE(work.commit()); }, true, 0},
        {"left without a commit", [](pattern::JoinedUnitOfWork &) {}, false, 0},
        {"an error raised by the work",
         [this](pattern::JoinedUnitOfWork &work) {
             application->context().ErrorHandling(0, QStringLiteral("Abgelehnt"), QStringLiteral("Test"),
                                                  QStringLiteral("work"));
             EXPECT_TRUE(work.failed());
             EXPECT_FALSE(work.commit());
         },
         false, 1},
    };
    qint32 id = 9000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        errors.Clear();
        ++id;
        {
            pattern::JoinedUnitOfWork work(application->context(), db(), partner, QStringLiteral("Test"),
                                           QStringLiteral("joined"));
            ASSERT_TRUE(work.begun()) << errorText();
            ASSERT_TRUE(writeBoth(work, id)) << errorText();
            c.end(work);
        }
        const QString expected = c.stands ? QStringLiteral("1") : QStringLiteral("0");
        EXPECT_EQ(rows(databasePath, id), expected);
        EXPECT_EQ(rows(partnerPath, id), expected);
        // Parted without complaint: only the work's own error, and the connection takes the next join.
        EXPECT_EQ(errors.Count(), c.errors) << errorText();
        errors.Clear();
        AttachedDatabase again(db(), partner, QStringLiteral("Test"), QStringLiteral("again"));
        EXPECT_TRUE(again.attached()) << errorText();
    }
}

// Not joined, the work does not begin: the host's own file alone is not written either.
TEST_F(JoinedUnitOfWorkTest, AFileThatCannotBeJoinedBeginsNothing)
{
    pattern::JoinedUnitOfWork work(application->context(), db(), db(), QStringLiteral("Test"),
                                   QStringLiteral("joined"));
    EXPECT_FALSE(work.begun());
    EXPECT_TRUE(work.failed());
    EXPECT_FALSE(work.commit());
    EXPECT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(db().TransactionLevel(), 0);
}

} // namespace
