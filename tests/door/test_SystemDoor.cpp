// The check at the system's door itself: every kind of call it looks at, made by path from a library of the program
// into a club's folder held for the session, is found, naming the call, the path and the program's function; the same
// reach through the held folder's descriptor, the test's own calls, calls outside the club and calls after the club
// is let go are not; and a second program's finding reaches the test.
#include "DoorFindings.h"
#include "DoorSamples.h"
#include "FileBytes.h"
#include "OtherUser.h"
#include "SharedFolder.h"

#include "platform/ClubFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SystemDoor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!doorfindings::doorLoaded())
            GTEST_SKIP() << "the check at the system's door is not loaded (LD_PRELOAD, as CTest runs the tests)";
        ASSERT_TRUE(m_data.isValid());
        doorfindings::take();
    }

    // A fresh club folder with a file "datei" and an empty folder "leer", held for the session.
    std::shared_ptr<const platform::ClubFolder> freshClub(const QString &name)
    {
        const QString path = QDir(m_data.path()).filePath(name);
        if (!QDir().mkpath(path + QStringLiteral("/leer")) || !testfiles::write(path + QStringLiteral("/datei"), "x"))
            return nullptr;
        return platform::ClubFolder::open(path);
    }

    QTemporaryDir m_data;
};

TEST_F(SystemDoor, EveryCallByPathIntoTheClubFromTheProgramIsFoundWithItsCaller)
{
    for (const std::string &kind : doorsamples::kinds()) {
        SCOPED_TRACE(kind);
        const auto club = freshClub(QString::fromStdString(kind));
        ASSERT_TRUE(club);
        doorsamples::byPath(kind, club->path().toStdString(), {});
        const QString found = doorfindings::take().join(QLatin1Char('\n'));
        EXPECT_TRUE(found.contains(QString::fromStdString(kind) + QStringLiteral("(\"") + club->path()))
            << found.toStdString();
        EXPECT_TRUE(found.contains(QLatin1String("libkalvera_door_samples.so"))) << found.toStdString();
    }
}

TEST_F(SystemDoor, QtsFileClassesCalledByTheProgramAreFoundToo)
{
    const auto club = freshClub(QStringLiteral("Verein"));
    ASSERT_TRUE(club);
    EXPECT_TRUE(doorsamples::readByQt(club->path().toStdString() + "/datei"));
    const QString found = doorfindings::take().join(QLatin1Char('\n'));
    EXPECT_TRUE(found.contains(club->path() + QStringLiteral("/datei"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QLatin1String("doorsamples::readByQt"))) << found.toStdString();
}

TEST_F(SystemDoor, QtsFolderModelBrowsingTheClubForTheUserIsExcusedAndNothingElse)
{
    const auto club = freshClub(QStringLiteral("Verein"));
    ASSERT_TRUE(club);
    // The model reads the folders it shows by their paths, the program's own look at the same folder is found.
    EXPECT_TRUE(doorsamples::browseByQtsFolderModel(club->path().toStdString() + "/leer"));
    EXPECT_EQ(doorfindings::take().join(QLatin1Char('\n')).toStdString(), "");
    doorsamples::byPath("stat", club->path().toStdString(), {});
    EXPECT_NE(doorfindings::take().join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(SystemDoor, WhatPassesTheDoor)
{
    const struct
    {
        const char *what;
        std::function<void(const platform::ClubFolder &)> calls;
    } passing[] = {
        {"every call through the held folder's descriptor or its path in /proc",
         [](const platform::ClubFolder &club) {
             for (const std::string &kind : doorsamples::kinds())
                 doorsamples::throughDescriptor(kind, club.folder().descriptor(), {});
         }},
        {"the test's own calls",
         [](const platform::ClubFolder &club) {
             struct stat info;
             ::stat(QFile::encodeName(club.path() + QStringLiteral("/datei")).constData(), &info);
             EXPECT_EQ(testfiles::bytes(club.path() + QStringLiteral("/datei")), "x");
             EXPECT_TRUE(QDir(club.path()).exists());
         }},
        {"the program's calls beside the club and on the data folder itself",
         [this](const platform::ClubFolder &) {
             ASSERT_TRUE(QDir().mkpath(m_data.filePath(QStringLiteral("Nachbar"))));
             ASSERT_TRUE(testfiles::write(m_data.filePath(QStringLiteral("Nachbar/datei")), "y"));
             for (const std::string &kind : doorsamples::kinds())
                 doorsamples::byPath(kind, m_data.filePath(QStringLiteral("Nachbar")).toStdString(), {});
             doorsamples::byPath("opendir", m_data.path().toStdString() + "/Nachbar/..", {});
         }},
    };
    for (const auto &row : passing) {
        SCOPED_TRACE(row.what);
        const auto club = freshClub(QString::fromLatin1(row.what).left(12));
        ASSERT_TRUE(club);
        row.calls(*club);
        EXPECT_EQ(doorfindings::take().join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST_F(SystemDoor, AClubLetGoIsWatchedNoMore)
{
    std::string path;
    {
        const auto club = freshClub(QStringLiteral("Verein"));
        ASSERT_TRUE(club);
        path = club->path().toStdString();
        // Held twice (the one of the session given out again), let go twice.
        const auto again = platform::ClubFolder::open(club->path());
        EXPECT_EQ(again.get(), club.get());
    }
    doorsamples::byPath("stat", path, {});
    EXPECT_EQ(doorfindings::take().join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(SystemDoor, ASecondProgramsFindingFailsTheTest)
{
    const SharedFolder shared;
    ASSERT_TRUE(QDir().mkpath(shared.path() + QStringLiteral("/Verein/leer")));
    ASSERT_TRUE(testfiles::write(shared.path() + QStringLiteral("/Verein/datei"), "x"));
    const QString club = shared.path() + QStringLiteral("/Verein");
    OtherUser other;
    ASSERT_TRUE(other.start([&club](const QString &) {
        const auto held = platform::ClubFolder::open(club);
        doorsamples::byPath("stat", club.toStdString(), {});
        return held ? QStringLiteral("ja") : QStringLiteral("nein");
    }));
    EXPECT_EQ(other.ask(QStringLiteral("stat")), QStringLiteral("ja"));
    other.end();
    const QString found = doorfindings::take().join(QLatin1Char('\n'));
    EXPECT_TRUE(found.contains(QStringLiteral("stat(\"") + club)) << found.toStdString();
}

} // namespace
