// The one maker of folders: a folder is made level by level below the folder it is made from, and a link another user
// put at any of those levels (to a folder of the user's, or to nothing) is refused with a message naming it; nothing
// is made or written through it, and the folder it points to stays as it was. A file at a level is refused too; a
// folder to be made new is never one that was there; the levels made get the program's new folders' mode.

#include "FileBytes.h"
#include "FolderState.h"
#include "PlantedLinks.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "SwappedFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <linux/fs.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

const QStringList levels{QStringLiteral("EXPORT"), QStringLiteral("Finanzamt"), QStringLiteral("3001"),
                         QStringLiteral("2026")};

QString levelPath(const QString &club, qsizetype depth)
{
    return club + QLatin1Char('/') + levels.mid(0, depth + 1).join(QLatin1Char('/'));
}

} // namespace

TEST(MakeFolders, ALinkAtAnyLevelIsRefusedAndNothingIsMadeThroughIt)
{
    for (qsizetype depth = 0; depth < levels.size(); ++depth) {
        for (const bool toNothing : {false, true}) {
            SCOPED_TRACE(levelPath(QStringLiteral("<Verein>"), depth).toStdString() +
                         (toNothing ? ", a link to nothing" : ", a link to a folder of the user's"));
            QTemporaryDir club;
            QTemporaryDir users;
            ASSERT_TRUE(testfiles::write(users.filePath(QStringLiteral("index.xml")), "meins"));
            const QString missing = users.filePath(QStringLiteral("fehlt"));
            const QString link = levelPath(club.path(), depth);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
            ASSERT_TRUE(QFile::link(toNothing ? missing : users.path(), link));
            const auto before = testfiles::folderState(users.path());

            for (const bool lastNew : {false, true}) {
                QString failure;
                EXPECT_FALSE(lastNew ? platform::makeNewFolder(club.path(), levelPath(club.path(), 3), &failure)
                                     : platform::makeFolders(club.path(), levelPath(club.path(), 3), &failure));
                EXPECT_EQ(failure, platform::folderLinkRefusal(link));
            }
            EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(users.path())), "");
            EXPECT_FALSE(QFileInfo::exists(missing) || QFileInfo(missing).isSymLink());
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }
}

// A folder of the minute made before makes way for "_2", "_3", …; a file or a link at a name is another user's doing
// and refuses it, and nothing is made through it.
TEST(MakeFolders, ANumberedFolderTakesTheNextFreeNumberButNeverAFileOrALinksPlace)
{
    QTemporaryDir club;
    const QString backups = QDir(club.path()).filePath(QStringLiteral("DASI"));
    const QString minute = QDir(backups).filePath(QStringLiteral("13122026_1030"));
    QString failure;
    platform::HeldFolder held;
    ASSERT_TRUE(platform::makeFolders(club.path(), backups, &failure, &held)) << failure.toStdString();
    for (const char *expected : {"13122026_1030", "13122026_1030_2", "13122026_1030_3"}) {
        platform::HeldFolder made;
        EXPECT_EQ(platform::makeNumberedFolder(held, QStringLiteral("13122026_1030"), &failure, &made),
                  QLatin1String(expected))
            << failure.toStdString();
        EXPECT_TRUE(made.isHeld());
        EXPECT_TRUE(QFileInfo(QDir(backups).filePath(QLatin1String(expected))).isDir());
    }

    const testfiles::Outside outside;
    ASSERT_TRUE(outside.plant(minute + QStringLiteral("_4"), testfiles::LinkTo::Nothing));
    EXPECT_EQ(platform::makeNumberedFolder(held, QStringLiteral("13122026_1030"), &failure), QString());
    EXPECT_EQ(failure, platform::folderLinkRefusal(minute + QStringLiteral("_4")));
    EXPECT_EQ(outside.changed(), "");
    ASSERT_TRUE(QFile::remove(minute + QStringLiteral("_4")));
    ASSERT_TRUE(testfiles::write(minute + QStringLiteral("_4"), "eine Datei"));
    EXPECT_EQ(platform::makeNumberedFolder(held, QStringLiteral("13122026_1030"), &failure), QString());
    EXPECT_EQ(testfiles::bytes(minute + QStringLiteral("_4")), "eine Datei");
    EXPECT_FALSE(QFileInfo::exists(minute + QStringLiteral("_5")));
}

TEST(MakeFolders, MissingLevelsAreMadeAndAFileAtALevelIsRefused)
{
    QTemporaryDir club;
    const QString folder = levelPath(club.path(), 3);
    QString failure;
    const mode_t previous = ::umask(007);
    EXPECT_TRUE(platform::makeFolders(club.path(), folder, &failure)) << failure.toStdString();
    ::umask(previous);
    for (qsizetype depth = 0; depth < levels.size(); ++depth)
        EXPECT_EQ(testfiles::mode(levelPath(club.path(), depth)), 0770u);
    // Made again, the folders there are taken; made new, the last one is not.
    EXPECT_TRUE(platform::makeFolders(club.path(), folder, &failure)) << failure.toStdString();
    EXPECT_FALSE(platform::makeNewFolder(club.path(), folder, &failure));
    EXPECT_EQ(failure, QStringLiteral("Den Ordner %1 gibt es schon; er wird nicht noch einmal angelegt.").arg(folder));
    EXPECT_TRUE(platform::makeNewFolder(club.path(), folder + QStringLiteral("/neu"), &failure));

    ASSERT_TRUE(QDir(levelPath(club.path(), 1)).removeRecursively());
    ASSERT_TRUE(testfiles::write(levelPath(club.path(), 1), "eine Datei"));
    EXPECT_FALSE(platform::makeFolders(club.path(), folder, &failure));
    EXPECT_EQ(failure, QStringLiteral("Der Ordner %1 kann nicht angelegt werden: An seiner Stelle liegt eine Datei.")
                           .arg(levelPath(club.path(), 1)));
    EXPECT_EQ(testfiles::bytes(levelPath(club.path(), 1)), "eine Datei");

    EXPECT_FALSE(platform::makeFolders(folder, club.path(), &failure));
    EXPECT_EQ(
        failure,
        QStringLiteral("Der Ordner %1 liegt nicht im Ordner %2 und wird nicht angelegt.").arg(club.path(), folder));
}

// The folder made from is taken as it stands, a link in it too (the user named the place); a missing part of it is
// made as the levels below it are.
TEST(MakeFolders, TheFolderMadeFromIsTakenAsItStandsAndMadeWhereMissing)
{
    QTemporaryDir place;
    QTemporaryDir users;
    const QString picked = place.filePath(QStringLiteral("USB"));
    ASSERT_TRUE(QFile::link(users.path(), picked));
    QString failure;
    EXPECT_TRUE(platform::makeNewFolder(picked, picked + QStringLiteral("/Kalvera_Dasi_31_12_2026_2359"), &failure))
        << failure.toStdString();
    EXPECT_TRUE(QFileInfo(users.filePath(QStringLiteral("Kalvera_Dasi_31_12_2026_2359"))).isDir());

    const QString data = place.filePath(QStringLiteral("Kalvera/Daten"));
    EXPECT_TRUE(platform::makeNewFolder(data, data + QStringLiteral("/MeinVerein"), &failure)) << failure.toStdString();
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/MeinVerein")).isDir());

    const QString club = place.filePath(QStringLiteral("Verein"));
    EXPECT_EQ(platform::placeToMakeFrom(club + QStringLiteral("/DASI/FIBU"), club + QLatin1Char('/')), club);
    EXPECT_EQ(platform::placeToMakeFrom(picked, club), picked);
    EXPECT_EQ(platform::placeToMakeFrom(picked, QString()), picked);
}

// Whoever may write the folder above can rename a folder away the moment the program made it and put a link to a
// folder of the user's in its place (the year's folder of the tax-office export). What the program writes, copies or
// makes into the folder as it holds it lands in the folder it made, nothing where the link points; and the folder
// held says it no longer lies at its path.
TEST(MakeFolders, WhatGoesIntoAFolderHeldLandsInItWhateverIsPutAtItsPath)
{
    const struct
    {
        const char *what;
        std::function<bool(const platform::HeldFolder &, const QString &source, QString *)> write;
        const char *landed;
    } writers[] = {
        {"a file written whole",
         [](const platform::HeldFolder &held, const QString &, QString *failure) {
             return platform::writeWholeFile(held, QStringLiteral("index.xml"), "<DataSet/>", failure);
         },
         "index.xml"},
        {"a file copied",
         [](const platform::HeldFolder &held, const QString &source, QString *failure) {
             return platform::copyFile(source + QStringLiteral("/brief.txt"), held, QStringLiteral("brief.txt"),
                                       platform::letterCopy, platform::CopyTarget::Replacing, failure);
         },
         "brief.txt"},
        {"a folder copied",
         [](const platform::HeldFolder &held, const QString &source, QString *failure) {
             platform::HeldFolder from;
             return platform::holdFolder(source, source, failure, &from) &&
                    platform::copyFolder(from, held, platform::textsCopy, failure);
         },
         "vorlagen/rechnung.txt"},
        {"a folder made in it",
         [](const platform::HeldFolder &held, const QString &, QString *failure) {
             return platform::makeFolders(held, QStringLiteral("DATEV/neu"), failure);
         },
         "DATEV/neu"},
    };
    for (const auto &writer : writers) {
        SCOPED_TRACE(writer.what);
        QTemporaryDir club;
        const QString source = club.filePath(QStringLiteral("Quelle"));
        ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/vorlagen")));
        ASSERT_TRUE(testfiles::write(source + QStringLiteral("/brief.txt"), "Brief"));
        ASSERT_TRUE(testfiles::write(source + QStringLiteral("/vorlagen/rechnung.txt"), "Rechnung"));
        const QString year = levelPath(club.path(), 3);
        const testfiles::SwappedFolders swapped(testfiles::FolderSwap::LinkInItsPlace,
                                                [&](const QString &made, int) { return made == year; });
        platform::HeldFolder held;
        QString failure;
        ASSERT_TRUE(platform::makeFolders(club.path(), year, &failure, &held)) << failure.toStdString();
        ASSERT_EQ(swapped.changed(), QStringList{year});
        EXPECT_TRUE(writer.write(held, source, &failure)) << failure.toStdString();
        EXPECT_TRUE(QFileInfo::exists(year + QStringLiteral(".weg/") + QLatin1String(writer.landed)));
        EXPECT_EQ(swapped.outsideChanged(), "");
        EXPECT_FALSE(held.stillInPlace(&failure));
        EXPECT_EQ(failure, QStringLiteral("Der Ordner %1 wurde, während das Programm in ihn schrieb, umbenannt oder "
                                          "durch etwas anderes ersetzt (einen Verweis, einen anderen Ordner); was das "
                                          "Programm geschrieben hat, liegt nicht dort.")
                               .arg(year));
    }
    // Where nothing was put at its path, it lies there.
    QTemporaryDir club;
    platform::HeldFolder held;
    ASSERT_TRUE(platform::makeFolders(club.path(), levelPath(club.path(), 3), nullptr, &held));
    EXPECT_TRUE(held.stillInPlace());
}

// A level swapped for a link and back, again and again, while the folders are made (one rename that exchanges both,
// as another user of the club's group may run in a loop): whenever a level is refused, the refusal names it and says
// in German what lay there, also where the folder is back by the time the refusal is written.
TEST(MakeFolders, ALevelSwappedForALinkInALoopIsRefusedWithItsReasonInGerman)
{
    QTemporaryDir club;
    QTemporaryDir users;
    const QString level = levelPath(club.path(), 1);
    ASSERT_TRUE(QDir().mkpath(level));
    const QString link = club.filePath(QStringLiteral("verweis"));
    ASSERT_TRUE(QFile::link(users.path(), link));
    const QByteArray levelName = QFile::encodeName(level);
    const QByteArray linkName = QFile::encodeName(link);
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done)
            ::syscall(SYS_renameat2, AT_FDCWD, levelName.constData(), AT_FDCWD, linkName.constData(), RENAME_EXCHANGE);
    });
    QMap<QString, int> refusals;
    for (int attempt = 0; attempt < 20000; ++attempt) {
        QString failure;
        if (!platform::makeFolders(club.path(), levelPath(club.path(), 3), &failure))
            ++refusals[failure];
    }
    done = true;
    swapper.join();
    const QStringList told{platform::folderLinkRefusal(level),
                           QStringLiteral("Der Ordner %1 kann nicht angelegt werden: An seiner Stelle lag, als er "
                                          "geöffnet wurde, kein Ordner, sondern ein Verweis oder eine Datei.")
                               .arg(QDir::toNativeSeparators(level))};
    for (auto refusal = refusals.cbegin(); refusal != refusals.cend(); ++refusal)
        EXPECT_TRUE(told.contains(refusal.key())) << refusal.value() << " times: " << refusal.key().toStdString();
    // Nothing was made through the link.
    EXPECT_TRUE(QDir(users.path()).isEmpty());
    std::cout << "[ figures  ] refusals of 20000 makings with the level swapped in a loop:";
    for (auto refusal = refusals.cbegin(); refusal != refusals.cend(); ++refusal)
        std::cout << ' ' << refusal.value();
    std::cout << '\n';
}
