// Several users on one database file, each in a process of its own: work that replaces or rewrites the whole file
// (a restore, a compaction) holds the file for itself only while nobody else has it open, and an open waits while it
// does.
#include "DbFixture.h"

#include "DatabaseLock.h"
#include "OtherUser.h"
#include "platform/WaitIndicator.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <iostream>
#include <vector>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

const QString othersWork = QStringLiteral(
    "Die Datenrücksicherung ist nicht möglich, solange andere Benutzer mit dem Verein arbeiten. Bitte lassen Sie alle "
    "anderen Benutzer den Verein schließen und versuchen Sie es erneut.");

class SharedUse : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOtherUser());
    }

    // The other user starts while this process has nothing of the file open.
    void startOtherUser()
    {
        m_db.CloseIt();
        ASSERT_TRUE(m_other.start([this](const QString &command) { return otherUsersWork(command); }));
        ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    }

    // The other user: a layer of its own on the same file.
    QString otherUsersWork(const QString &command)
    {
        const QStringList words = command.split(QLatin1Char(' '));
        const int number = words.value(1).toInt();
        m_errors.Clear();
        bool ok = true;
        if (words[0] == QLatin1String("oeffnen")) {
            ok = m_db.OpenIt(m_path, false, true);
        } else if (words[0] == QLatin1String("oeffnen-ohne-warten")) {
            const int wait = clsDbLayer::ReplacementWait();
            clsDbLayer::setReplacementWait(0);
            ok = m_db.OpenIt(m_path, false, true);
            clsDbLayer::setReplacementWait(wait);
        } else if (words[0] == QLatin1String("speichern")) {
            ok = insertMember(number, QStringLiteral("Gespeichert %1").arg(number));
        } else if (words[0] == QLatin1String("beginnen")) {
            // More rows than the cache holds: the file is written already, its old pages wait in the journal.
            ok = m_db.ExecuteNative(QStringLiteral("PRAGMA cache_size=10"), {}, kObjekt, kRoutine) && m_db.BeginTrans();
            for (int id = number; ok && id < number + 300; ++id)
                ok = m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, BEMERKUNG) VALUES (?, ?, ?)"),
                                     {id, QStringLiteral("Offen %1").arg(id), QString(1000, QLatin1Char('o'))}, kObjekt,
                                     kRoutine);
            ok = ok && QFileInfo(m_path + QStringLiteral("-journal")).size() > 0;
        } else if (words[0] == QLatin1String("bestaetigen")) {
            ok = m_db.CommitTrans();
        } else if (words[0] == QLatin1String("zaehlen")) {
            return QString::number(rowCount(QStringLiteral("MITGLIEDER")));
        } else if (words[0] == QLatin1String("schliessen")) {
            m_db.CloseIt();
        } else if (words[0] == QLatin1String("halten")) {
            QString reason;
            ok = m_db.HoldFileExclusively(m_path, QStringLiteral("Die Datenrücksicherung"), &reason);
        } else if (words[0] == QLatin1String("loslassen-nach")) {
            QThread::msleep(number);
            m_db.ReleaseExclusively();
        }
        if (ok && m_errors.Count() == 0)
            return QStringLiteral("ok");
        return m_errors.Count() > 0 ? m_errors.Item(1)->DescriptionOriginal : QStringLiteral("fehlgeschlagen");
    }

    bool hold()
    {
        m_reason.clear();
        return m_db.HoldExclusively(QStringLiteral("Die Datenrücksicherung"), &m_reason);
    }

    // A compaction by a layer of this process other than the one that has the file open.
    bool compactElsewhere(clsErrors &errors)
    {
        clsDbLayer compactor;
        compactor.setErrors(&errors);
        return compactor.CompactIt(m_path);
    }

    bool lockFileExists() const { return QFileInfo::exists(DatabaseLock::lockFileOf(m_path)); }

    OtherUser m_other;
    QString m_reason;
};

// The other user works in the file (saves, and a write in progress whose journal is hot on disk), closes it or
// ends without closing; the whole-file work is refused while the other user is there, the other user's saves all
// stay, and the hold is granted once the other user is gone.
TEST_F(SharedUse, WholeFileWorkIsRefusedWhileAnotherUserHasTheFileOpenAndTheirSavesStay)
{
    constexpr int rounds = 8;
    int refusedHolds = 0;
    int refusedCompactions = 0;
    int grantedHolds = 0;
    int savesKept = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(m_other.ask(QStringLiteral("oeffnen")), QStringLiteral("ok"));
        ASSERT_EQ(m_other.ask(QStringLiteral("speichern %1").arg(round)), QStringLiteral("ok"));
        ASSERT_EQ(m_other.ask(QStringLiteral("beginnen %1").arg(round * 1000)), QStringLiteral("ok"));
        const QByteArray before = [&] {
            QFile file(m_path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        refusedHolds += hold() ? 0 : 1;
        EXPECT_EQ(m_reason, othersWork);
        EXPECT_FALSE(m_db.HoldsExclusively());
        clsErrors compactErrors;
        refusedCompactions += compactElsewhere(compactErrors) ? 0 : 1;
        ASSERT_TRUE(hasOneError(compactErrors, QStringLiteral("clsDbLayer"), QStringLiteral("CompactIt")));
        EXPECT_EQ(compactErrors.Item(1)->DescriptionOriginal,
                  QStringLiteral("Die Komprimierung der Datenbank %1 ist nicht möglich, solange andere Benutzer mit "
                                 "dem Verein arbeiten. Bitte lassen Sie alle anderen Benutzer den Verein schließen "
                                 "und versuchen Sie es erneut.")
                      .arg(m_path));
        {
            QFile file(m_path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll() == before) << "the refusals left the file as it was";
        }

        ASSERT_EQ(m_other.ask(QStringLiteral("bestaetigen")), QStringLiteral("ok"));
        ASSERT_EQ(m_other.ask(QStringLiteral("speichern %1").arg(round * 1000 + 500)), QStringLiteral("ok"));
        const bool kept = scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER WHERE ID = ? OR ID = ? OR "
                                                "ID BETWEEN ? AND ?"),
                                 {round, round * 1000 + 500, round * 1000, round * 1000 + 299})
                              .toInt() == 302;
        savesKept += kept ? 1 : 0;
        EXPECT_TRUE(kept);

        // Every second round the other user ends without closing, as a crash would; the system ends its lock.
        if (round % 2 == 0) {
            ASSERT_EQ(m_other.ask(QStringLiteral("schliessen")), QStringLiteral("ok"));
        } else {
            m_other.kill();
            ASSERT_NO_FATAL_FAILURE(startOtherUser());
        }
        const bool granted = hold();
        grantedHolds += granted ? 1 : 0;
        EXPECT_TRUE(granted) << m_reason.toStdString();
        m_db.ReleaseExclusively();
    }
    EXPECT_EQ(refusedHolds, rounds);
    EXPECT_EQ(refusedCompactions, rounds);
    EXPECT_EQ(grantedHolds, rounds);
    EXPECT_EQ(savesKept, rounds);
    EXPECT_TRUE(m_db.CheckIntegrity(kObjekt, kRoutine));
    EXPECT_TRUE(hasNoError(m_errors));
    std::cout << "[ figures  ] " << rounds << " rounds: holds refused " << refusedHolds << ", compactions refused "
              << refusedCompactions << ", holds granted after the other user left " << grantedHolds
              << ", rounds with every save kept " << savesKept << '\n';
}

TEST_F(SharedUse, AnOpenWaitsWhileTheFileIsHeldOrIsRefusedWhenItMayNotWait)
{
    ASSERT_TRUE(hold()) << m_reason.toStdString();
    EXPECT_TRUE(m_db.HoldsExclusively());
    EXPECT_EQ(m_other.ask(QStringLiteral("oeffnen-ohne-warten")),
              QStringLiteral("Die Datenbank %1 kann gerade nicht geöffnet werden, weil ein anderer Benutzer sie "
                             "zurücksichert oder komprimiert. Bitte versuchen Sie es in einigen Minuten erneut.")
                  .arg(m_path));

    // The hold outlasts the close of this layer's connection, and the file is opened again under it.
    m_db.CloseIt();
    EXPECT_TRUE(m_db.HoldsExclusively());
    EXPECT_NE(m_other.ask(QStringLiteral("oeffnen-ohne-warten")), QStringLiteral("ok"));
    ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    EXPECT_TRUE(m_db.HoldsExclusively());

    // The other user opens with the usual wait and gets the file once the hold ends.
    m_other.tell(QStringLiteral("oeffnen"));
    m_db.ReleaseExclusively();
    EXPECT_EQ(m_other.nextLine(), QStringLiteral("ok"));
    EXPECT_FALSE(m_db.HoldsExclusively());
    EXPECT_FALSE(hold()) << "the other user works with the file now";
    ASSERT_EQ(m_other.ask(QStringLiteral("speichern 7")), QStringLiteral("ok"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 7")).toString(),
              QStringLiteral("Gespeichert 7"));
    EXPECT_TRUE(hasNoError(m_errors));
}

// An open that waits while another user puts another file in place shows the wait indicator, as every wait for a
// held file does, and takes it away when it has the file.
TEST_F(SharedUse, AnOpenThatWaitsForAnotherUsersWholeFileWorkShowsTheWaitIndicator)
{
    m_db.CloseIt();
    ASSERT_EQ(m_other.ask(QStringLiteral("halten")), QStringLiteral("ok"));
    std::vector<bool> shown;
    platform::setWaitIndicator([&shown](bool visible) { shown.push_back(visible); });
    m_other.tell(QStringLiteral("loslassen-nach 1000"));
    ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    EXPECT_EQ(m_other.nextLine(), QStringLiteral("ok"));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(SharedUse, TheLastUserToCloseRemovesTheLockFileAndAStaleOneBlocksNobody)
{
    ASSERT_EQ(m_other.ask(QStringLiteral("oeffnen")), QStringLiteral("ok"));
    EXPECT_TRUE(lockFileExists());
    m_db.CloseIt();
    EXPECT_TRUE(lockFileExists()) << "the other user still works";
    ASSERT_EQ(m_other.ask(QStringLiteral("schliessen")), QStringLiteral("ok"));
    EXPECT_FALSE(lockFileExists());

    // The other user ends without closing: its lock goes with it, the file stays behind and is taken over.
    ASSERT_EQ(m_other.ask(QStringLiteral("oeffnen")), QStringLiteral("ok"));
    m_other.kill();
    EXPECT_TRUE(lockFileExists());
    ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    EXPECT_TRUE(hold()) << m_reason.toStdString();
    m_db.CloseIt();
    m_db.ReleaseExclusively();
    EXPECT_FALSE(lockFileExists());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Verein.mdb")});
    EXPECT_TRUE(hasNoError(m_errors));
}

// Two layers of one process count as two users, as two processes do.
TEST_F(SharedUse, TwoLayersOfOneProcessExcludeEachOther)
{
    clsErrors secondErrors;
    clsDbLayer second;
    second.setErrors(&secondErrors);
    ASSERT_TRUE(second.OpenIt(m_path, false, true));
    EXPECT_FALSE(hold());
    EXPECT_EQ(m_reason, othersWork);
    clsErrors compactErrors;
    EXPECT_FALSE(compactElsewhere(compactErrors));
    EXPECT_TRUE(hasOneError(compactErrors, QStringLiteral("clsDbLayer"), QStringLiteral("CompactIt")));

    second.CloseIt();
    ASSERT_TRUE(hold()) << m_reason.toStdString();
    const int wait = clsDbLayer::ReplacementWait();
    clsDbLayer::setReplacementWait(0);
    EXPECT_FALSE(second.OpenIt(m_path, false, true)) << "opened while another layer holds the file";
    clsDbLayer::setReplacementWait(wait);
    EXPECT_TRUE(hasOneError(secondErrors, QStringLiteral("clsDbLayer"), QStringLiteral("OpenIt")));
    // A compaction through the holding layer is its own work.
    ASSERT_TRUE(insertMember(1, QStringLiteral("Meier")));
    EXPECT_TRUE(m_db.CompactIt(m_path)) << dbtest::describe(m_errors);
    m_db.ReleaseExclusively();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 1")).toString(), QStringLiteral("Meier"));

    // Refused inside a transaction, where the file could not be given up.
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_FALSE(hold());
    EXPECT_EQ(m_reason, QStringLiteral("Die Datenrücksicherung ist während einer offenen Transaktion nicht möglich."));
    ASSERT_TRUE(m_db.RollbackTrans());
    EXPECT_TRUE(hasNoError(m_errors));
}

} // namespace
