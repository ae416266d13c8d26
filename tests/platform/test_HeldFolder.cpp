// Every road below a folder held (reading, copying, merging, removing, changing modes) while a folder on its way is a
// link to a folder of the user's, put there before the road starts or swapped in after the road's first file: the
// road reads nothing of the user's (no copy of his key lands anywhere), changes and removes nothing there, and where
// it cannot go on it names the folder.

#include "FileBytes.h"
#include "FolderState.h"
#include "platform/CopyFiles.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "SwappedFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

// A club's text folder: two letters, and two folders of one letter each, zz the last one any walk reaches.
class HeldFolderRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        club = m_folder.filePath(QStringLiteral("Verein"));
        texts = club + QStringLiteral("/TEXTE");
        ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/yy")) && QDir().mkpath(texts + QStringLiteral("/zz")));
        for (const char *letter : {"a.txt", "b.txt", "yy/y.txt", "zz/z.txt"})
            ASSERT_TRUE(testfiles::write(texts + QLatin1Char('/') + QLatin1String(letter), "Brief des Vereins"));
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath(QStringLiteral("Sicherung"))));
    }

    // The text folder held below the club's folder.
    platform::HeldFolder heldTexts() const
    {
        platform::HeldFolder held;
        EXPECT_TRUE(platform::holdFolder(club, texts, nullptr, &held));
        return held;
    }

    QTemporaryDir m_folder;
    QString club;
    QString texts;
};

} // namespace

TEST_F(HeldFolderRoads, AFolderOnTheWayThatIsOrBecomesALinkHandsOverNothingOfTheUsers)
{
    const QString backup = m_folder.filePath(QStringLiteral("Sicherung"));
    const QString linked = texts + QStringLiteral("/zz");
    const struct
    {
        const char *road;
        // Whether the road may finish, and whether it removes or changes the folder it works in.
        bool finishesPastALink;
        std::function<bool(const platform::HeldFolder &texts, QString *failure)> run;
    } roads[] = {
        {"a folder copied", false,
         [&](const platform::HeldFolder &from, QString *failure) {
             return platform::copyFolder(from, backup, backup + QStringLiteral("/TEXTE"), platform::textsCopy, failure);
         }},
        {"a folder merged into another", false,
         [&](const platform::HeldFolder &from, QString *failure) {
             platform::FolderMerge merge(from, backup, backup + QStringLiteral("/TEXTE"), platform::textsCopy);
             if (const QString refusal = merge.check(); !refusal.isEmpty()) {
                 *failure = refusal;
                 return false;
             }
             if (!merge.stage(failure) || !merge.place(failure))
                 return false;
             merge.commit();
             return true;
         }},
        {"a folder's files read one by one", false,
         [&](const platform::HeldFolder &from, QString *failure) {
             QByteArray content;
             for (const char *letter : {"a.txt", "b.txt", "yy/y.txt", "zz/z.txt"})
                 if (platform::readWholeFile(from, QLatin1String(letter), platform::letterFileBound, content,
                                             failure) != platform::ReadOpening::Opened ||
                     content.contains(testfiles::UsersFolder::bait))
                     return false;
             return true;
         }},
        // A link met in a folder removed is removed itself; the folder stays where something in it stays.
        {"a folder removed", true,
         [&](const platform::HeldFolder &, QString *failure) {
             platform::HeldFolder above;
             return platform::holdFolder(club, club, failure, &above) &&
                    above.removeTree(QStringLiteral("TEXTE"), failure);
         }},
        // A club's file removed by its path: the folders on its way held from the club's folder. The user's key
        // lies at the name where the link leads.
        {"a club's file removed", true,
         [&](const platform::HeldFolder &, QString *failure) {
             return platform::removeClubFile(club, linked + QStringLiteral("/id_ed25519"), failure);
         }},
        {"a folder's files made writable", true,
         [&](const platform::HeldFolder &from, QString *) { return from.setFilesWritable(false); }},
    };
    for (const auto &road : roads) {
        for (const bool fromTheStart : {true, false}) {
            SCOPED_TRACE(std::string(road.road) + (fromTheStart ? ", zz a link from the start" : ", zz swapped"));
            SetUp();
            QString failure;
            bool finished = false;
            std::string outside;
            QStringList bait;
            if (fromTheStart) {
                const testfiles::UsersFolder users;
                ASSERT_TRUE(QDir(linked).removeRecursively() && QFile::link(users.path(), linked));
                finished = road.run(heldTexts(), &failure);
                outside = users.changed();
            } else {
                testfiles::SwappedWhileWorking swapped(linked, 1);
                finished = road.run(heldTexts(), &failure);
                EXPECT_TRUE(swapped.swapped() || road.finishesPastALink) << swapped.files().join(u' ').toStdString();
                outside = swapped.users().changed();
            }
            EXPECT_EQ(outside, "");
            EXPECT_EQ(testfiles::UsersFolder::baitIn(m_folder.path()), QStringList());
            if (!road.finishesPastALink) {
                EXPECT_FALSE(finished);
                EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(linked))) << failure.toStdString();
            }
            QDir(club).removeRecursively();
            QDir(backup).removeRecursively();
        }
    }
}

// The folder a road works in renamed away while it works and a link put at its name: the road goes on in the folder
// it holds, and nothing of the user's is read or changed.
TEST_F(HeldFolderRoads, TheFolderHeldSwappedItselfKeepsTheRoadInIt)
{
    const QString backup = m_folder.filePath(QStringLiteral("Sicherung"));
    testfiles::SwappedWhileWorking swapped(texts, 1);
    QString failure;
    ASSERT_TRUE(
        platform::copyFolder(heldTexts(), backup, backup + QStringLiteral("/TEXTE"), platform::textsCopy, &failure))
        << failure.toStdString();
    EXPECT_TRUE(swapped.swapped());
    EXPECT_EQ(testfiles::bytes(backup + QStringLiteral("/TEXTE/zz/z.txt")), "Brief des Vereins");
    EXPECT_EQ(testfiles::UsersFolder::baitIn(m_folder.path()), QStringList());
    EXPECT_EQ(swapped.users().changed(), "");
}

// Removing never follows a link: a link at a file's name is removed itself, one at a folder's name removed by
// removeTree is refused with its name, and a folder swapped for one while it is removed stays with what is left in it,
// the user told.
TEST_F(HeldFolderRoads, RemovingTakesALinkItselfAndNeverWhatItPointsTo)
{
    const testfiles::UsersFolder users;
    platform::HeldFolder held = heldTexts();
    ASSERT_TRUE(QFile::link(users.path() + QStringLiteral("/id_ed25519"), texts + QStringLiteral("/verweis.txt")));
    EXPECT_TRUE(held.removeFile(QStringLiteral("verweis.txt")));
    EXPECT_FALSE(QFileInfo(texts + QStringLiteral("/verweis.txt")).isSymLink());
    EXPECT_TRUE(held.removeFile(QStringLiteral("fehlt.txt"))) << "nothing there counts as removed";

    ASSERT_TRUE(QFile::link(users.path(), texts + QStringLiteral("/verweis")));
    QString failure;
    EXPECT_FALSE(held.removeTree(QStringLiteral("verweis"), &failure));
    EXPECT_EQ(failure, platform::folderLinkRefusal(texts + QStringLiteral("/verweis")));
    EXPECT_TRUE(QFileInfo(texts + QStringLiteral("/verweis")).isSymLink());

    EXPECT_TRUE(held.removeTree(QStringLiteral("yy"), &failure)) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(texts + QStringLiteral("/yy")));
    EXPECT_EQ(users.changed(), "");

    // Empty folders go, the deepest first; one with a file in it stays with the folders above it.
    ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/leer/auch/leer")) &&
                QDir().mkpath(texts + QStringLiteral("/leer/voll")));
    ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/leer/voll/brief.txt"), "Brief"));
    held.removeEmptyFolders(QStringLiteral("leer"));
    EXPECT_FALSE(QFileInfo::exists(texts + QStringLiteral("/leer/auch")));
    EXPECT_TRUE(QFileInfo(texts + QStringLiteral("/leer/voll/brief.txt")).isFile());

    // The folder swapped for a link after its first file went: what is left of it stays where it was renamed to.
    platform::HeldFolder above;
    ASSERT_TRUE(platform::holdFolder(club, club, nullptr, &above));
    {
        testfiles::SwappedWhileWorking swapped(texts, 1);
        EXPECT_FALSE(above.removeTree(QStringLiteral("TEXTE"), &failure));
        EXPECT_TRUE(swapped.swapped());
        EXPECT_TRUE(failure.contains(QStringLiteral("Der Ordner %1 wurde, während das Programm ihn löschte, umbenannt "
                                                    "oder durch etwas anderes ersetzt")
                                         .arg(QDir::toNativeSeparators(texts))))
            << failure.toStdString();
        EXPECT_EQ(swapped.users().changed(), "");
    }
    EXPECT_EQ(users.changed(), "");
}
