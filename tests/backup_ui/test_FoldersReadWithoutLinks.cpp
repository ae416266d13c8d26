// Every road that reads, copies or opens below the club, driven through its screen's own commands, with a folder on
// its way that another member of the club's group made a link to a folder of the user's: from the start, or swapped
// for one while the road works, after the road's first file (a `renameat2` exchange does it in one step). The member
// backup and restore of the texts, the accounting backup and restore, a fiscal year opened and the tax-office and
// DATEV exports that read it: nothing of the user's is read into the club or its backups, nothing of his is changed,
// and where the road meets the link it names it.

#include "ClubFilesFixture.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "SwappedFolders.h"

#include <QFile>

#include <functional>
#include <string>

namespace {

using FoldersReadWithoutLinks = ClubFilesFixture;

// The folder at `path` put aside and a link to `target` put at its name for as long as this lives.
class LinkFromTheStart
{
public:
    LinkFromTheStart(const QString &path, const QString &target) : m_path(path)
    {
        m_made = QDir().rename(path, path + QStringLiteral(".weg")) && QFile::link(target, path);
    }
    ~LinkFromTheStart()
    {
        QFile::remove(m_path);
        QDir().rename(m_path + QStringLiteral(".weg"), m_path);
    }
    LinkFromTheStart(const LinkFromTheStart &) = delete;
    LinkFromTheStart &operator=(const LinkFromTheStart &) = delete;

    bool made() const { return m_made; }

private:
    QString m_path;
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

    const struct
    {
        const char *what;
        QString linked; // the folder on the road's way, relative to the club
        // Whether the road still has to go through the folder after its first file: a road done with it (the year's
        // database copied or open) may finish past the swap, having read nothing through the link.
        bool swapMet;
        std::function<void()> road;
    } roads[] = {
        {"the member backup of the texts", QStringLiteral("TEXTE/zz"), true, [&] { memberBackup(); }},
        {"the member restore of the texts", QStringLiteral("DASI/MV/gesichert/TEXTE/zz"), true,
         [&] { memberRestore(backup); }},
        {"the accounting backup", QStringLiteral("FIBU/3001"), false, [&] { accountingBackup(); }},
        {"the accounting restore", QStringLiteral("FIBU/3001"), false,
         [&] { accountingRestore(accountingTimeFolder(), yearBackups); }},
        {"a fiscal year opened", QStringLiteral("FIBU/3001"), false,
         [&] {
             if (const auto year = accounting->MyBuchungsjahr())
                 year->myDbLayer();
         }},
        {"the tax-office export", QStringLiteral("FIBU/3001"), false, [&] { taxOfficeExport(); }},
        {"the DATEV export", QStringLiteral("FIBU/3001"), false, [&] { datevExport(); }},
    };
    for (const auto &road : roads) {
        for (const bool fromTheStart : {true, false}) {
            SCOPED_TRACE(std::string(road.what) + (fromTheStart ? ", a link from the start" : ", swapped meanwhile"));
            const QString linked = folder.filePath(road.linked);
            messages.clear();
            errors.Clear();
            std::string outside;
            bool metTheLink = fromTheStart;
            if (fromTheStart) {
                const testfiles::UsersFolder users;
                const LinkFromTheStart link(linked, users.path());
                ASSERT_TRUE(link.made());
                road.road();
                outside = users.changed();
            } else {
                testfiles::SwappedWhileWorking swapped(linked, 1);
                road.road();
                metTheLink = swapped.swapped() && road.swapMet;
                outside = swapped.users().changed();
            }
            accounting->TerminateBuchungsjahr();
            EXPECT_EQ(outside, "");
            EXPECT_EQ(testfiles::UsersFolder::baitIn(folder.path()), QStringList());
            const QString said = lastMessage() + errorText();
            if (metTheLink)
                EXPECT_TRUE(said.contains(QDir::toNativeSeparators(linked))) << said.toStdString();
        }
    }
}
