// Every copy the program makes of a file from a backup, from a place the user picked or from the data folder into a
// backup, driven through its screen, with what another user can put at that file: the file made 40 GB by `truncate`
// (far beyond what a file of its kind holds, a database beyond the pages its header declares too), a named pipe, a
// link to /dev/zero and a link to a file of the user's. Each is refused at once with a message naming it, before
// anything is replaced: the club's folder holds what it held, byte for byte, and takes no more room on the disk. And a
// restore whose bad file is the last it would take (a text the backup holds last, the last year chosen), or whose
// disk fills while it copies, leaves the club byte for byte as it was: everything it takes is looked at first, and
// what it puts in place is put back when a later step fails.

#include "ClubFilesFixture.h"

#include "FolderState.h"
#include "FullDisk.h"
#include "HostileFiles.h"
#include "PlantedAt.h"
#include "PlantedLinks.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <unistd.h>

namespace {

using testfiles::Planted;
using testfiles::planted;
using testfiles::PlantedAt;

class CopiesFromOutside : public ClubFilesFixture
{
protected:
    // The accounting backup of client 3001's year; the name of its database.
    QString accountingBackupOfTheYear()
    {
        accountingBackup();
        const QStringList made = QDir(accountingTimeFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files);
        EXPECT_EQ(made.size(), 1) << lastMessage().toStdString();
        return made.value(0);
    }
};

} // namespace

TEST_F(CopiesFromOutside, EveryCopyRefusesWhatAnotherUserPutAtItsSourceAtOnceAndReplacesNothing)
{
    const QString backup = memberBackupAside(QStringLiteral("gesichert"));
    ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/TEXTE/zz.txd"), "Brief aus der Sicherung"));
    const QString yearBackup = accountingBackupOfTheYear();
    ASSERT_TRUE(testfiles::write(exportFolder + QStringLiteral("GDPDU.DTD"), "<!ELEMENT DataSet ANY>"));
    accounting->TerminateBuchungsjahr();
    const testfiles::Outside outside;
    const struct
    {
        const char *what;
        QString source;
        std::function<bool()> road;         // whether it copied
        bool listsRegularFilesOnly = false; // a pipe is not even offered
    } copies[] = {
        {"the member restore, the backup's database", backup + QStringLiteral("/TAVORO2005.mdb"),
         [&] { return memberRestore(backup); }},
        {"the member restore, the text the backup holds last", backup + QStringLiteral("/TEXTE/zz.txd"),
         [&] { return memberRestore(backup); }},
        {"the member backup, a text of the club", texts + QStringLiteral("/zz.txd"),
         [&] { return !memberBackup().isEmpty(); }},
        {"the accounting restore, a year's backup", QDir(accountingTimeFolder()).filePath(yearBackup),
         [&] { return accountingRestore(accountingTimeFolder(), {yearBackup}); }, true},
        {"the accounting backup, the year's database", client->MANDANT_PFAD() + QStringLiteral("2026.mdb"),
         [&] {
             const qint32 before = catalogueRows(1);
             accountingBackup();
             return catalogueRows(1) > before;
         }},
        {"the tax-office export, the club's document type definition", exportFolder + QStringLiteral("GDPDU.DTD"),
         [&] {
             taxOfficeExport();
             return QFileInfo::exists(exchange::taxOfficeFolder(exportFolder, 3001, 2026) +
                                      QStringLiteral("gdpdu.dtd"));
         }},
    };
    for (const auto &copy : copies) {
        for (const Planted what : planted) {
            SCOPED_TRACE(std::string(copy.what) + ", " + described(what));
            const PlantedAt at(copy.source, what, outside);
            ASSERT_TRUE(at.made());
            const QMap<QString, QString> before = clubState();
            const qint64 room = testfiles::diskUse(folder.path());
            messages.clear();

            bool copied = true;
            const testfiles::RoadRun run = testfiles::readOnTheRoad(copy.what, [&] { copied = copy.road(); });
            EXPECT_FALSE(copied);
            EXPECT_FALSE(at.heldTheProgram());
            EXPECT_LT(run.took.count(), testtime::bound(3000));
            EXPECT_LT(run.grewBy, 64LL << 20);
            const bool offered = !copy.listsRegularFilesOnly || what != Planted::Pipe;
            // Said in a message, or for the member backup in the error window's list.
            const QString said = lastMessage() + errorText();
            if (offered)
                EXPECT_TRUE(said.contains(QDir::toNativeSeparators(copy.source))) << said.toStdString();
            else
                EXPECT_EQ(said, QString());
            EXPECT_EQ(testfiles::stateChanges(before, clubState()), "");
            EXPECT_LE(testfiles::diskUse(folder.path()), room + (1 << 20));
            EXPECT_EQ(outside.changed(), "");
            errors.Clear();
        }
    }
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
}

// The member restore's bad file is the last it would take: the last of the backup's texts, or the place in the club
// where it goes, or the disk fills while it is copied. The restore is refused, and every file of the club is byte
// for byte as it was, its database and texts included.
TEST_F(CopiesFromOutside, AMemberRestoreWhoseLastFileIsBadLeavesTheClubByteForByte)
{
    const QString backup = memberBackupAside(QStringLiteral("gesichert"));
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/TEXTE/zz")));
    ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/TEXTE/neu.txd"), "Neuer Brief"));
    ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/TEXTE/zz/zz.txd"), "Letzter Brief"));
    // What the restore would change: the club's name and a letter.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'Nach der Sicherung'"));
    ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/brief.txd"), "Brief nach der Sicherung"));
    const QString last = backup + QStringLiteral("/TEXTE/zz/zz.txd");
    const QString place = texts + QStringLiteral("/zz/zz.txd");
    const qint64 database = QFileInfo(databasePath).size();
    const testfiles::Outside outside;
    const auto plantedLast = [&](Planted what) { return std::make_unique<PlantedAt>(last, what, outside); };
    std::unique_ptr<PlantedAt> at;
    std::optional<testfiles::FullDisk> full;
    const struct
    {
        const char *what;
        std::function<bool()> plant;
        QString named; // what the message names
    } cases[] = {
        {"a named pipe", [&] { return (at = plantedLast(Planted::Pipe))->made(); }, last},
        {"a link to a file of the user's", [&] { return (at = plantedLast(Planted::LinkToUsersFile))->made(); }, last},
        {"the file made 40 GB by truncate", [&] { return (at = plantedLast(Planted::Giant))->made(); }, last},
        {"a folder of the club where it goes", [&] { return QDir().mkpath(place); }, place},
        {"a link of the club where it goes",
         [&] { return QDir().mkpath(QFileInfo(place).path()) && outside.plant(place, testfiles::LinkTo::File); },
         place},
        {"a link of the club as its folder",
         [&] { return QFile::link(QFileInfo(outside.file()).path(), QFileInfo(place).path()); },
         QFileInfo(place).path()},
        {"the disk full while it is copied",
         [&] {
             const bool written = testfiles::write(last, QByteArray(int(database) + (2 << 20), 'x'));
             return written && full.emplace(rlim_t(database) + (1 << 20)).made();
         },
         last},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QMap<QString, QString> backupBefore = testfiles::folderState(backup);
        ASSERT_TRUE(c.plant());
        const QMap<QString, QString> before = clubState();
        messages.clear();

        EXPECT_FALSE(memberRestore(backup));
        full.reset();
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(lastMessage().contains(QDir::toNativeSeparators(c.named))) << lastMessage().toStdString();
        EXPECT_EQ(testfiles::stateChanges(before, clubState()), "");
        EXPECT_EQ(outside.changed(), "");
        at.reset();
        // What was planted in the club goes; a link as the folder itself, never what it points to.
        const QString placesFolder = QFileInfo(place).path();
        if (QFileInfo(placesFolder).isSymLink())
            QFile::remove(placesFolder);
        else
            QDir(placesFolder).removeRecursively();
        ASSERT_TRUE(testfiles::write(last, "Letzter Brief"));
        EXPECT_EQ(testfiles::stateChanges(backupBefore, testfiles::folderState(backup)), "");
    }
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
    EXPECT_EQ(application->Einstellungen()->Item(1)->Verein(), QStringLiteral("Nach der Sicherung"));
    // And the same restore with nothing amiss takes the backup.
    EXPECT_TRUE(memberRestore(backup)) << lastMessage().toStdString();
    EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/brief.txd")), "Brief des Vereins");
    EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/zz/zz.txd")), "Letzter Brief");
}

// Two years chosen in the accounting restore, the bad one last: the restore is refused before the first is put back,
// and the club (the year's database, the accounting's catalogue and clients) is byte for byte as it was.
TEST_F(CopiesFromOutside, AnAccountingRestoreWhoseLastFileIsBadLeavesTheClubByteForByte)
{
    const QString good = accountingBackupOfTheYear();
    ASSERT_FALSE(good.isEmpty());
    const QDir time(accountingTimeFolder());
    const QString bad = QString(good).replace(QStringLiteral("_2026.mdb"), QStringLiteral("_2027.mdb"));
    ASSERT_TRUE(QFile::copy(time.filePath(good), time.filePath(bad)));
    ASSERT_TRUE(QFile::copy(time.filePath(QString(good).replace(QStringLiteral(".mdb"), QStringLiteral(".dat"))),
                            time.filePath(QString(bad).replace(QStringLiteral(".mdb"), QStringLiteral(".dat")))));
    {
        const writecheck::TestWrites planted("an account renamed by hand, the mark of the year's state");
        ASSERT_TRUE(year->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE KONTEN SET NAME = 'Nachher' WHERE NR = 1000"),
                                                  {}, QStringLiteral("Test"), QStringLiteral("Nachher")));
    }
    accounting->TerminateBuchungsjahr();
    const testfiles::Outside outside;
    for (const Planted what : {Planted::Giant, Planted::LinkToUsersFile}) {
        SCOPED_TRACE(described(what));
        const PlantedAt at(time.filePath(bad), what, outside);
        ASSERT_TRUE(at.made());
        const QMap<QString, QString> before = clubState();
        messages.clear();
        QStringList offered;

        EXPECT_FALSE(accountingRestore(accountingTimeFolder(), {good, bad}, &offered));
        EXPECT_EQ(offered, QStringList({good, bad}));
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(lastMessage().contains(QDir::toNativeSeparators(time.filePath(bad))))
            << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("Es wurde nichts zurückgesichert.")));
        EXPECT_EQ(testfiles::stateChanges(before, clubState()), "");
        EXPECT_EQ(catalogueRows(2), 0);
    }
}
