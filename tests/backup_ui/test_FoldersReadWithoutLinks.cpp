// Every road that reads, copies, opens or removes below the club, driven through its screen's own commands, with a
// folder on its way that another member of the club's group made a link to a folder of the user's: from the start,
// or swapped for one while the road works in it, after the road's n-th file (a `renameat2` exchange does it in one
// step). The member backup and restore of the texts, the accounting backup and restore, a fiscal year opened, the
// tax-office and DATEV exports that read it, the old-version import's backup before it clears the club, and the
// export's removal of the folders it made when it failed: nothing of the user's is read into the club or its backups,
// nothing of his is changed or removed, and the road names the link it meets and does not say it went through.

#include "ClubFilesFixture.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "OldClub.h"
#include "SwappedFolders.h"

#include <QFile>

#include <functional>
#include <string>

namespace {

using FoldersReadWithoutLinks = ClubFilesFixture;

// The folder at `path` put aside (where there is one) and a link to `target` put at its name for as long as this
// lives.
class LinkFromTheStart
{
public:
    LinkFromTheStart(const QString &path, const QString &target) : m_path(path)
    {
        m_aside = QFileInfo::exists(path) && QDir().rename(path, path + QStringLiteral(".weg"));
        m_made = (m_aside || !QFileInfo::exists(path)) && QFile::link(target, path);
    }
    ~LinkFromTheStart()
    {
        QFile::remove(m_path);
        if (m_aside)
            QDir().rename(m_path + QStringLiteral(".weg"), m_path);
    }
    LinkFromTheStart(const LinkFromTheStart &) = delete;
    LinkFromTheStart &operator=(const LinkFromTheStart &) = delete;

    bool made() const { return m_made; }

private:
    QString m_path;
    bool m_aside = false;
    bool m_made = false;
};

} // namespace

TEST_F(FoldersReadWithoutLinks, AFolderOnTheWayThatIsOrBecomesALinkHandsOverNothingOfTheUsersAndIsNamed)
{
    // A folder of texts the walks reach last, and a backup of each kind to restore from.
    ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/zz")));
    ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/zz/z.txd"), "Brief in zz"));
    const QString backup = memberBackupAside(QStringLiteral("gesichert"));
    ASSERT_FALSE(backup.isEmpty());
    accountingBackup();
    const QStringList yearBackups = QDir(accountingTimeFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    ASSERT_EQ(yearBackups.size(), 1) << lastMessage().toStdString();
    accounting->TerminateBuchungsjahr();
    QString why;
    const QString oldClub = oldclub::make(folder.filePath(QStringLiteral("Alter Verein")), &why);
    ASSERT_FALSE(oldClub.isEmpty()) << why.toStdString();
    // Empty folders of the user's where a removal of the export's empty folders through the link would find them.
    const auto emptyFolders = [](const QString &users) { QDir(users).mkpath(QStringLiteral("3001/2026")); };

    const struct
    {
        const char *what;
        QString linked; // the folder on the road's way, relative to the club
        // The road's file below a folder held after which the folder is swapped, while the road still works in it
        // (the year's database opened, before it is read or copied; the first file the restore puts in its place;
        // the export's folder made, before the year it writes is read).
        int afterFiles;
        std::function<void()> road;
        std::function<void(const QString &)> plant = {}; // what the user's folder holds beside his key
        bool madeByTheRoad = false; // the folder is taken away first; the link from the start stands where it goes
    } roads[] = {
        {"the member backup of the texts", QStringLiteral("TEXTE/zz"), 1, [&] { memberBackup(); }},
        {"the member restore of the texts", QStringLiteral("DASI/MV/gesichert/TEXTE/zz"), 1,
         [&] { memberRestore(backup); }},
        {"the accounting backup", QStringLiteral("FIBU/3001"), 1, [&] { accountingBackup(); }},
        {"the accounting restore", QStringLiteral("FIBU/3001"), 3,
         [&] { accountingRestore(accountingTimeFolder(), yearBackups); }},
        {"a fiscal year opened", QStringLiteral("FIBU/3001"), 1,
         [&] {
             if (const auto year = accounting->MyBuchungsjahr())
                 year->myDbLayer();
         }},
        {"the tax-office export", QStringLiteral("FIBU/3001"), 1, [&] { taxOfficeExport(); }},
        {"the DATEV export", QStringLiteral("FIBU/3001"), 1, [&] { datevExport(); }},
        {"the tax-office export's removal of the folders it made", QStringLiteral("EXPORT/Finanzamt"), 1,
         [&] { taxOfficeExport(); }, emptyFolders, true},
        // Last: a backup that went through would let the import clear the club.
        {"the old-version import's backup of the club", QStringLiteral("TEXTE/zz"), 1,
         [&] { oldImportClearing(oldClub); }},
    };
    for (const auto &road : roads) {
        for (const bool fromTheStart : {true, false}) {
            SCOPED_TRACE(std::string(road.what) + (fromTheStart ? ", a link from the start" : ", swapped meanwhile"));
            const QString linked = folder.filePath(road.linked);
            if (road.madeByTheRoad)
                ASSERT_TRUE(QDir(linked).removeRecursively());
            messages.clear();
            errors.Clear();
            std::string outside;
            bool swapped = true;
            if (fromTheStart) {
                const testfiles::UsersFolder users(road.plant);
                const LinkFromTheStart link(linked, users.path());
                ASSERT_TRUE(link.made());
                road.road();
                outside = users.changed();
            } else {
                testfiles::SwappedWhileWorking swap(linked, road.afterFiles, road.plant);
                road.road();
                swapped = swap.swapped();
                outside = swap.users().changed();
            }
            accounting->TerminateBuchungsjahr();
            EXPECT_TRUE(swapped);
            EXPECT_EQ(outside, "");
            EXPECT_EQ(testfiles::UsersFolder::baitIn(folder.path()), QStringList());
            const QString said = lastMessage() + errorText();
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(linked))) << said.toStdString();
            // Nor does it say, beside, that it went through.
            EXPECT_FALSE(said.contains(QStringLiteral("erfolgreich")) ||
                         said.contains(QStringLiteral("Daten wurden gesichert")))
                << said.toStdString();
        }
    }
}
