// The club's folder held for the session, tried the way another member of the club's group would try it: a link at
// the club's name before the club opens, the club's folder swapped for a link to a folder of the user's own once it is
// open (one rename exchange), and a file the program reads swapped for a link to a file of the user's in a loop while
// the program reads it. Each road is driven through its screen's own commands or its library's: nothing of the user's
// is read into the club, nothing of his written, replaced or removed; a road that does not go through names what it
// met and does not say it went through.

#include "ClubFilesFixture.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "platform/ClubFolder.h"
#include "platform/ReadFiles.h"
#include "platform/RichTextDocument.h"
#include "SwappedFolders.h"
#include "tavoro/texts/TextFolder.h"

#include <QFile>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using ClubFolderHeld = ClubFilesFixture;

// What the user keeps where the club's files would be, each holding the bait: a club of his own.
void privateClub(const QString &folder)
{
    for (const char *name : {"TEXTE/brief.txd", "TEXTE/vorlagen/rechnung.txd", "BACKUP.dat", "RESTORE.dat",
                             "tavoro2005.mdb", "EXPORT/liste.csv", "DASI/MV/privat/DASI.DAT"}) {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        QDir().mkpath(QFileInfo(path).path());
        testfiles::write(path, testfiles::UsersFolder::bait);
    }
}

// The club's folder swapped with a link to the user's folder by one rename exchange, for as long as this lives: the
// club's own folder then lies at `<club>.weg`.
class ClubSwapped
{
public:
    ClubSwapped(const QString &club, const QString &users) : m_club(QFile::encodeName(club))
    {
        const QByteArray aside = m_club + ".weg";
        m_swapped = ::symlink(QFile::encodeName(users).constData(), aside.constData()) == 0 &&
                    ::renameat2(AT_FDCWD, m_club.constData(), AT_FDCWD, aside.constData(), RENAME_EXCHANGE) == 0;
    }
    ~ClubSwapped()
    {
        const QByteArray aside = m_club + ".weg";
        if (m_swapped)
            ::renameat2(AT_FDCWD, m_club.constData(), AT_FDCWD, aside.constData(), RENAME_EXCHANGE);
        ::unlink(aside.constData());
    }
    ClubSwapped(const ClubSwapped &) = delete;
    ClubSwapped &operator=(const ClubSwapped &) = delete;

    bool swapped() const { return m_swapped; }

private:
    QByteArray m_club;
    bool m_swapped = false;
};

// The file at `path` and a link to `target` exchanged again and again by a thread of their own while this lives.
class SwappedInALoop
{
public:
    SwappedInALoop(const QString &path, const QString &target)
        : m_path(QFile::encodeName(path)), m_link(m_path + ".verweis")
    {
        m_made = ::symlink(QFile::encodeName(target).constData(), m_link.constData()) == 0;
        m_thread = std::thread([this] {
            while (!m_stop)
                if (::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, m_link.constData(), RENAME_EXCHANGE) == 0)
                    ++m_swaps;
        });
        // The reads begin once the loop swaps.
        for (int waited = 0; m_made && m_swaps == 0 && waited < 2000; ++waited)
            ::usleep(1000);
    }
    ~SwappedInALoop()
    {
        m_stop = true;
        m_thread.join();
        // The file back at its name.
        struct stat there = {};
        if (::lstat(m_path.constData(), &there) == 0 && S_ISLNK(there.st_mode))
            ::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, m_link.constData(), RENAME_EXCHANGE);
        ::unlink(m_link.constData());
    }
    SwappedInALoop(const SwappedInALoop &) = delete;
    SwappedInALoop &operator=(const SwappedInALoop &) = delete;

    bool made() const { return m_made; }
    int swaps() const { return m_swaps; }

private:
    QByteArray m_path;
    QByteArray m_link;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_swaps{0};
    std::thread m_thread;
};

} // namespace

TEST_F(ClubFolderHeld, ALinkAtTheClubsNameIsRefusedByEveryRootNamingIt)
{
    const testfiles::UsersFolder users(privateClub);
    // The club's name taken by a link to the user's folder before anything of the club is opened.
    const QString linked = QDir(folder.path()).filePath(QStringLiteral("../VereinVerweis"));
    ASSERT_TRUE(QFile::link(users.path(), linked));
    const QString database = QDir(linked).filePath(QStringLiteral("tavoro2005.mdb"));
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(linked));
    QString refusal;
    const struct
    {
        const char *root;
        std::function<bool()> initialize;
    } roots[] = {
        {"the member root",
         [&] {
             clsApplication root;
             root.setErrors(&errors);
             root.Initialize(database);
             return root.IsInitialized();
         }},
        {"the accounting root",
         [&] {
             clsFIBUApplication root;
             root.setErrors(&errors);
             root.Initialize(QDir(linked).filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"), {},
                             {}, nullptr);
             return root.IsInitialized();
         }},
        {"the backup root",
         [&] {
             clsDASIApplication root;
             root.setErrors(&errors);
             return root.Initialize(database, QStringLiteral("admin"));
         }},
        {"the club's folder held alone", [&] { return platform::ClubFolder::open(linked, &refusal) != nullptr; }},
    };
    for (const auto &row : roots) {
        SCOPED_TRACE(row.root);
        errors.Clear();
        refusal.clear();
        EXPECT_FALSE(row.initialize());
        const QString said = errorText() + refusal;
        EXPECT_TRUE(said.contains(shown)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Verweis"))) << said.toStdString();
    }
    QFile::remove(linked);
    EXPECT_EQ(users.changed(), "");
    // The accounting root bound the program's accounting to itself: the fixture's own is bound again.
    accounting->Initialize(folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"), {}, {},
                           application->CurrentUserItem().get());
}

TEST_F(ClubFolderHeld, TheClubSwappedForALinkOnceOpenHandsOverNothingOfTheUsers)
{
    const QString backup = memberBackupAside(QStringLiteral("gesichert"));
    ASSERT_FALSE(backup.isEmpty());
    const QString club = QDir::cleanPath(folder.path());
    const QString shownClub = QDir::toNativeSeparators(club);
    const struct
    {
        const char *what;
        std::function<void()> road;
        // A road that writes to a folder below the club or replaces the club's files must find the club at its name,
        // and refuses naming it; the others work in the club's folder as held.
        bool refused;
    } roads[] = {
        {"the member backup", [&] { memberBackup(); }, true},
        {"the member restore",
         [&] { memberRestore(QDir(club + QStringLiteral(".weg")).filePath(QDir(club).relativeFilePath(backup))); },
         true},
        {"the accounting backup", [&] { accountingBackup(); }, true},
        {"the catalogue of backups read", [&] { backups->Backup()->Refresh(); }, false},
        {"a letter read",
         [&] {
             richtext::Document letter;
             QString failure;
             const QString path = textlib::pathInFolder(texts, QStringLiteral("brief.txd"), &failure);
             if (!path.isEmpty() && letter.load(path, &failure))
                 messages.push_back({letter.body().toPlainText(), 0, {}, {}});
         },
         false},
        {"the tax-office export", [&] { taxOfficeExport(); }, false},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.what);
        messages.clear();
        errors.Clear();
        const testfiles::UsersFolder users(privateClub);
        std::string outside;
        {
            const ClubSwapped swapped(club, users.path());
            ASSERT_TRUE(swapped.swapped());
            road.road();
            outside = users.changed();
        }
        accounting->TerminateBuchungsjahr();
        EXPECT_EQ(outside, "");
        EXPECT_EQ(testfiles::UsersFolder::baitIn(club), QStringList());
        const QString said = lastMessage() + errorText();
        EXPECT_FALSE(said.contains(QLatin1String(testfiles::UsersFolder::bait))) << said.toStdString();
        if (road.refused) {
            EXPECT_TRUE(said.contains(shownClub)) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("erfolgreich")) ||
                         said.contains(QStringLiteral("Daten wurden gesichert")))
                << said.toStdString();
        }
    }
}

TEST_F(ClubFolderHeld, AFileSwappedForALinkInALoopWhileItIsReadIsNeverReadThroughIt)
{
    const testfiles::UsersFolder users([](const QString &folder) {
        testfiles::write(QDir(folder).filePath(QStringLiteral("notizen.txt")),
                         QByteArray(testfiles::UsersFolder::bait) + "\r\n");
    });
    const QString notes = QDir(users.path()).filePath(QStringLiteral("notizen.txt"));
    memberBackup();
    const QString catalogue = folder.filePath(QStringLiteral("BACKUP.dat"));
    ASSERT_TRUE(QFileInfo::exists(catalogue));
    const struct
    {
        const char *what;
        QString file;
        // One read of the file on the program's road; what it read.
        std::function<QString()> read;
    } reads[] = {
        // What the backups wrote back is looked at once the loop has stopped, with the club's files.
        {"the catalogue of backups, read and written back by a backup", catalogue,
         [&] {
             memberBackup();
             return QString();
         }},
        {"the catalogue of backups, listed", catalogue,
         [&] {
             backups->Backup()->Refresh();
             QString listed;
             for (qint32 i = 1; i <= backups->Backup()->CountAll(); ++i)
                 listed += backups->Backup()->Item(i)->NAME() + backups->Backup()->Item(i)->GRUND();
             return listed;
         }},
        {"a letter", texts + QStringLiteral("/brief.txd"),
         [&] {
             richtext::Document letter;
             QString failure;
             const QString path = textlib::pathInFolder(texts, QStringLiteral("brief.txd"), &failure);
             return !path.isEmpty() && letter.load(path, &failure) ? letter.body().toPlainText() : QString();
         }},
        {"the day's log of errors", folder.filePath(QStringLiteral("error.log")),
         [&] {
             QByteArray content;
             platform::readWholeFile(folder.filePath(QStringLiteral("error.log")), {1 << 20, "ein Protokoll"}, content);
             return QString::fromUtf8(content);
         }},
    };
    for (const auto &row : reads) {
        SCOPED_TRACE(row.what);
        if (!QFileInfo::exists(row.file))
            ASSERT_TRUE(testfiles::write(row.file, "Protokoll des Vereins\n"));
        QString read;
        int swaps = 0;
        {
            const SwappedInALoop loop(row.file, notes);
            ASSERT_TRUE(loop.made());
            for (int i = 0; i < 40; ++i)
                read += row.read();
            swaps = loop.swaps();
        }
        EXPECT_GT(swaps, 0);
        EXPECT_FALSE(read.contains(QLatin1String(testfiles::UsersFolder::bait))) << read.toStdString();
        EXPECT_EQ(testfiles::UsersFolder::baitIn(folder.path()), QStringList());
        EXPECT_EQ(users.changed(), "");
    }
}
