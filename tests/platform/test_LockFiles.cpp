// The one taker of lock files: what another user put at a lock file's name (a named pipe, a link to /dev/zero or to
// a file of the user's, a sparse file of 40 GB) is refused at once, shared or exclusive, with the reason, and stays as
// it is; a lock file an earlier version of the program left behind after a crash (its process's number and machine's
// name in it) blocks nobody; and two holders exclude each other as the kinds of lock say.

#include "FileBytes.h"
#include "HostileFiles.h"
#include "PlantedLinks.h"
#include "platform/LockFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

using Result = platform::LockFile::Result;

} // namespace

TEST(LockFiles, WhatAnotherUserPutAtTheNameIsRefusedAtOnceAndStaysAsItIs)
{
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        for (const bool exclusive : {false, true}) {
            SCOPED_TRACE(std::string(testfiles::described(hostile)) + (exclusive ? ", exclusive" : ", shared"));
            QTemporaryDir folder;
            const QString path = QDir(folder.path()).filePath(QStringLiteral("BACKUP.dat.lock"));
            const testfiles::PlantedHostile planted(path, hostile);
            ASSERT_TRUE(planted.made());
            platform::LockFile lock;
            Result result = Result::Held;
            const testfiles::RoadRun run = testfiles::readOnTheRoad(
                "lock", [&] { result = exclusive ? lock.lockExclusive(path, 5000) : lock.lockShared(path, 5000); });
            testfiles::expectRefusedAtOnce(planted, run);
            EXPECT_EQ(result, Result::Failed);
            EXPECT_FALSE(lock.isHeld());
            const QString expected =
                hostile == testfiles::Hostile::Pipe
                    ? QStringLiteral("sie ist keine gewöhnliche Datei; bitte löschen Sie sie")
                : hostile == testfiles::Hostile::EndlessDevice
                    ? QStringLiteral("sie ist ein Verweis auf eine andere Datei; bitte löschen Sie den Verweis")
                    : QStringLiteral("sie ist größer, als eine Sperrdatei des Programms sein kann (mehr als 1 KB); "
                                     "bitte löschen Sie sie");
            EXPECT_EQ(lock.failure(), expected);
            EXPECT_EQ(platform::lockRefusal(path, lock.failure()),
                      QStringLiteral("Die Datei %1 kann nicht gesperrt werden (%2).").arg(path, expected));
            lock.release();
            EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo::exists(path)) << "what lies there stays";
        }
    }
    // A link to a file of the user's: neither taken nor changed, and a link to nothing makes nothing.
    for (const testfiles::LinkTo to : testfiles::linkTargets) {
        SCOPED_TRACE(testfiles::described(to));
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("tavoro2005.mdb-lock"));
        const testfiles::Outside outside;
        ASSERT_TRUE(outside.plant(path, to));
        platform::LockFile lock;
        EXPECT_EQ(lock.lockExclusive(path), Result::Failed);
        lock.release();
        EXPECT_EQ(outside.changed(), "");
    }
}

TEST(LockFiles, AStaleLockFileOfAnEarlierVersionBlocksNobodyAndTheLastHolderRemovesIt)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("RESTORE.dat.lock"));
    ASSERT_TRUE(testfiles::write(path, "4711\nkalvera\nvereinsrechner\n"));
    platform::LockFile first;
    platform::LockFile second;
    EXPECT_EQ(first.lockExclusive(path), Result::Held) << first.failure().toStdString();
    EXPECT_EQ(second.lockExclusive(path, 100), Result::Busy);
    EXPECT_EQ(second.lockShared(path, 100), Result::Busy);
    first.downgrade();
    EXPECT_EQ(second.lockShared(path, 100), Result::Held);
    EXPECT_EQ(first.lockExclusive(path), Result::Busy) << "a shared lock stays shared while another holds one";
    EXPECT_TRUE(first.isHeld());
    second.release();
    EXPECT_TRUE(QFileInfo::exists(path)) << "another still holds it";
    first.release();
    EXPECT_FALSE(QFileInfo::exists(path));
}
