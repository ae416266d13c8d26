// Every folder the program makes in a club, each level of it in turn a link another member of the club's group put
// there, pointing to a folder of the user's: the tax-office export's EXPORT/Finanzamt/3001/2026, the DATEV export's
// EXPORT/DATEV/<time>, the member backup's DASI/MV/Kalvera_Dasi_<time>, the accounting backup's DASI/FIBU/3001/<time>,
// the member restore's text folders, the accounting restore's and a new year's client folder, a new client's folder
// and the bank file's DTA/<minute>. Each road refuses the link with a message naming it, writes nothing through it,
// and the user's folder stays as it was (its own index.xml included).

#include "ClubFilesFixture.h"

#include "backup/accounting/AccountingBackupSet.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "FolderState.h"
#include "platform/Clock.h"
#include "SwappedFolders.h"
#include "tavoro/collection/DtausFile.h"
#include "tavoro/core/MemberBackup.h"
#include "WriteCheck.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

class FoldersMadeWithoutLinks : public ClubFilesFixture
{
protected:
    // A link to a folder of the user's at `level` (a path in the club) for as long as the returned object lives;
    // what lay there is kept in a folder of the test's own meanwhile and comes back after.
    class LinkedLevel
    {
    public:
        explicit LinkedLevel(const QString &level) : m_level(level), m_kept(m_keep.filePath(QStringLiteral("vorher")))
        {
            EXPECT_TRUE(testfiles::write(m_users.filePath(QStringLiteral("index.xml")), "meins"));
            EXPECT_TRUE(QDir().mkpath(QFileInfo(level).path()));
            m_hadFolder = QFileInfo(level).isDir();
            m_made = (!m_hadFolder || QDir().rename(level, m_kept)) && QFile::link(m_users.path(), level);
        }
        ~LinkedLevel()
        {
            QFile::remove(m_level);
            if (m_hadFolder)
                QDir().rename(m_kept, m_level);
        }
        LinkedLevel(const LinkedLevel &) = delete;
        LinkedLevel &operator=(const LinkedLevel &) = delete;

        bool made() const { return m_made; }
        QString users() const { return m_users.path(); }

    private:
        QTemporaryDir m_users;
        QTemporaryDir m_keep;
        QString m_level;
        QString m_kept;
        bool m_hadFolder = false;
        bool m_made = false;
    };

    void masterStatement(const QString &sql)
    {
        {
            const writecheck::TestWrites planted("the master database's rows changed by hand");
            ASSERT_TRUE(fibu::GlobalDbLayer()->ExecuteSQL(sql, {}, QStringLiteral("Test"), QStringLiteral("master")))
                << errorText().toStdString();
        }
    }
};

} // namespace

TEST_F(FoldersMadeWithoutLinks, ALinkAtAnyLevelOfAFolderTheProgramMakesIsRefusedAndNothingIsWrittenThroughIt)
{
    // A backup of the club to restore from, with a folder of texts the club does not have.
    const QString made = memberBackup();
    ASSERT_FALSE(made.isEmpty()) << errorText().toStdString();
    const QString backup = QDir(memberBackupFolder()).filePath(QStringLiteral("gesichert"));
    ASSERT_TRUE(QDir().rename(made, backup));
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/TEXTE/neu")));
    ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/TEXTE/neu/brief.txd"), "Neuer Brief"));
    // And a backup of the accounting's year.
    accountingBackup();
    const QStringList yearBackups = QDir(accountingTimeFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    ASSERT_EQ(yearBackups.size(), 1) << lastMessage().toStdString();
    accounting->TerminateBuchungsjahr();

    const QDateTime now = platform::now();
    const QString member = QStringLiteral("DASI/MV/") + MemberBackup::folderName(now);
    const QString year = QDir(backupscreens::accounting::backupFolder(QStringLiteral("DASI/FIBU"), 3001, now)).path();
    const QString minute = QStringLiteral("DTA/") + now.toString(QStringLiteral("ddMMyyyy_HHmm"));
    const struct
    {
        const char *what;
        QString folder; // the deepest level the road makes, relative to the club
        std::function<void()> road;
    } folders[] = {
        {"the tax-office export", QStringLiteral("EXPORT/Finanzamt/3001/2026"), [&] { taxOfficeExport(); }},
        {"the DATEV export", QStringLiteral("EXPORT/DATEV/") + now.toString(QStringLiteral("yyyyMMdd_hhmmss")),
         [&] { datevExport(); }},
        {"the member backup", member, [&] { memberBackup(); }},
        {"the accounting backup", year, [&] { accountingBackup(); }},
        {"the member restore", QStringLiteral("TEXTE/neu"), [&] { memberRestore(backup); }},
        {"the accounting restore", QStringLiteral("FIBU/3001"),
         [&] { accountingRestore(accountingTimeFolder(), yearBackups); }},
        // Each tried once more at the next level: what a refused try left in the master database goes first.
        {"a new fiscal year", QStringLiteral("FIBU/3001"),
         [&] {
             client->NeuesBuchungsjahr(2027)->Apply();
             accounting->TerminateBuchungsjahr();
             masterStatement(QStringLiteral("DELETE FROM BUCHUNGSJAHR WHERE JAHR = 2027"));
             client->Buchungsjahre(true);
         }},
        {"a new client", QStringLiteral("FIBU/3002"),
         [&] {
             const auto added = accounting->MANDANTEN()->Add(pattern::StatusNew);
             added->setKURZNAME(QStringLiteral("Neuer Mandant"));
             added->setWJ_VON(QStringLiteral("01.01"));
             added->setWJ_BIS(QStringLiteral("31.12"));
             added->setERSTES_BJ(day(2026, 1, 1));
             added->setWKZ(QStringLiteral("EUR"));
             added->Apply(nullptr, true, 3002);
             masterStatement(QStringLiteral("DELETE FROM MANDANTEN WHERE NR = 3002"));
             accounting->MANDANTEN()->Refresh(QString());
         }},
        {"the bank file", minute,
         [&] {
             dtaus::DtausFile file(dtaus::Kind::Lastschrift,
                                   {QStringLiteral("37050198"), QStringLiteral("1234567"), QStringLiteral("TSV")});
             if (!file.Begin(folder.filePath(QStringLiteral("DTA"))))
                 messages.push_back({file.Fehler().join(QLatin1Char(' ')), 0, QString(), QString()});
         }},
    };
    for (const auto &road : folders) {
        const QStringList levels = road.folder.split(QLatin1Char('/'));
        for (qsizetype depth = 0; depth < levels.size(); ++depth) {
            const QString level = folder.filePath(levels.mid(0, depth + 1).join(QLatin1Char('/')));
            SCOPED_TRACE(std::string(road.what) + ", a link at " + levels.mid(0, depth + 1).join(u'/').toStdString());
            const LinkedLevel link(level);
            ASSERT_TRUE(link.made());
            const QMap<QString, QString> users = testfiles::folderState(link.users());
            messages.clear();
            errors.Clear();

            road.road();
            const QString said = lastMessage() + errorText();
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(level) + QLatin1Char(' ')) ||
                        said.contains(QDir::toNativeSeparators(level) + QLatin1Char('.')))
                << said.toStdString();
            EXPECT_EQ(testfiles::stateChanges(users, testfiles::folderState(link.users())), "");
            EXPECT_TRUE(QFileInfo(level).isSymLink());
            errors.Clear();
        }
    }
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
    EXPECT_EQ(catalogueRows(2), 0);
}

// Whoever may write the folder above can rename a folder the program made away the moment it was made, before the
// program writes into it, and put a link to a folder of the user's in its place: the bank file, the backups went
// into the user's folder, and the road said it had made them. Each road writes into the folder it made, as it holds
// it, nothing where the link points, and says that its folder was replaced instead of reporting success.
TEST_F(FoldersMadeWithoutLinks, AFolderSwappedForALinkAfterItWasMadeTakesNothingThroughIt)
{
    const QDateTime now = platform::now();
    const struct
    {
        const char *what;
        QString folder; // the folder swapped, relative to the club
        std::function<void()> road;
        // The road takes a lock in the folder before it writes there: the link in its place is named at once.
        bool lockedFirst = false;
    } folders[] = {
        {"the bank file", QStringLiteral("DTA/") + now.toString(QStringLiteral("ddMMyyyy_HHmm")),
         [&] {
             // The folder the user picked for the bank files.
             ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("DTA"))));
             dtaus::DtausFile file(dtaus::Kind::Lastschrift,
                                   {QStringLiteral("37050198"), QStringLiteral("1234567"), QStringLiteral("TSV")});
             const bool finished = file.Begin(folder.filePath(QStringLiteral("DTA"))) &&
                                   file.Add({QStringLiteral("37050198"),
                                             QStringLiteral("7654321"),
                                             QStringLiteral("Meier"),
                                             money::Amount::fromCents(1250),
                                             {QStringLiteral("Beitrag")},
                                             {}}) &&
                                   file.Finish() && file.PutInPlace();
             EXPECT_FALSE(finished);
             messages.push_back({file.Fehler().join(QLatin1Char(' ')), 0, QString(), QString()});
         },
         true},
        {"the member backup", QStringLiteral("DASI/MV/") + MemberBackup::folderName(now),
         [&] { EXPECT_EQ(memberBackup(), QString()); }},
        {"the accounting backup",
         QDir(backupscreens::accounting::backupFolder(QStringLiteral("DASI/FIBU"), 3001, now)).path(),
         [&] { accountingBackup(); }},
        {"a new fiscal year", QStringLiteral("FIBU/3001"),
         [&] {
             client->NeuesBuchungsjahr(2027)->Apply();
             accounting->TerminateBuchungsjahr();
             client->Buchungsjahre(true);
         }},
    };
    for (const auto &road : folders) {
        SCOPED_TRACE(road.what);
        const QString made = folder.filePath(road.folder);
        messages.clear();
        errors.Clear();
        {
            const testfiles::SwappedFolders swapped(testfiles::FolderSwap::LinkInItsPlace,
                                                    [&](const QString &path, int) { return path == made; });
            road.road();
            ASSERT_EQ(swapped.changed(), QStringList{made}) << QString(lastMessage() + errorText()).toStdString();
            EXPECT_EQ(swapped.outsideChanged(), "");
            // The link goes, and the folder made comes back, with what the road left in it, for the next road.
            ASSERT_TRUE(QFile::remove(made));
            ASSERT_TRUE(QDir().rename(made + QStringLiteral(".weg"), made));
        }
        const QString said = lastMessage() + errorText();
        EXPECT_TRUE(said.contains(road.lockedFirst
                                      ? QStringLiteral("Der Ordner %1 ist ein Verweis auf einen anderen Ordner")
                                            .arg(QDir::toNativeSeparators(made))
                                      : QStringLiteral("Der Ordner %1 wurde, während das Programm in ihn schrieb, "
                                                       "umbenannt oder durch etwas anderes ersetzt")
                                            .arg(QDir::toNativeSeparators(made))))
            << said.toStdString();
        errors.Clear();
    }
    EXPECT_EQ(backups->Backup()->CountAll(), 0);
    EXPECT_EQ(catalogueRows(2), 0);
    // Nothing of what failed is left in the folders made: no bank file, no year's database.
    EXPECT_FALSE(
        QDirIterator(folder.filePath(QStringLiteral("DTA")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories)
            .hasNext());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("FIBU/3001/2027.mdb"))));
}
