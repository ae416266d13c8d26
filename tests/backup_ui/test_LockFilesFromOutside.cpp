// The lock files the program takes beside the files several programs share (the catalogues' "BACKUP.dat.lock" and
// "RESTORE.dat.lock", a database's "<file>-lock"), the restore catalogue a restore must be able to record itself in,
// and the companion an accounting backup keeps beside each year's copy, with what another member of the club's group
// can put at their names: a named pipe, a link to /dev/zero and a file made 40 GB by `truncate`. Each road that takes
// one, driven through its screen, is refused at once with a message naming the file, its memory bounded, and
// replaces nothing: a refused restore leaves the club byte for byte as it was.

#include "ClubFilesFixture.h"

#include "backup/accounting/AccountingBackupSet.h"
#include "dblayer/clsDbLayer.h"
#include "HostileFiles.h"
#include "PlantedAt.h"
#include "TimeBounds.h"

#include <QFileInfo>

#include <functional>
#include <string>

namespace {

using testfiles::Planted;
using testfiles::PlantedAt;

constexpr Planted hostile[] = {Planted::Pipe, Planted::LinkToDevice, Planted::Giant};

class LockFilesFromOutside : public ClubFilesFixture
{
protected:
    // The club's folder without the member backups made meanwhile, which a refused catalogue leaves uncatalogued.
    QMap<QString, QString> clubStateBesideNewBackups(const QStringList &kept) const
    {
        QMap<QString, QString> state = clubState();
        const QString backups = QDir(folder.path()).relativeFilePath(memberBackupFolder()) + QLatin1Char('/');
        for (auto it = state.begin(); it != state.end();) {
            const bool newBackup = it.key().startsWith(backups) &&
                                   !kept.contains(it.key().mid(backups.size()).section(QLatin1Char('/'), 0, 0));
            it = newBackup ? state.erase(it) : std::next(it);
        }
        return state;
    }
};

} // namespace

TEST_F(LockFilesFromOutside, EveryLockFileAndCompanionRefusesWhatAnotherUserPutThereAtOnceByName)
{
    const QString backup = memberBackupAside(QStringLiteral("gesichert"));
    accountingBackup();
    const QStringList years = QDir(accountingTimeFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    ASSERT_EQ(years.size(), 1) << lastMessage().toStdString();
    const QString yearBackup = QDir(accountingTimeFolder()).filePath(years.first());
    const QString yearFile = client->MANDANT_PFAD() + QStringLiteral("2026.mdb");
    accounting->TerminateBuchungsjahr();
    ASSERT_TRUE(QFileInfo::exists(yearFile));
    ASSERT_TRUE(QFileInfo::exists(backups->Backup()->FileName()));
    const QByteArray cataloguedBefore = testfiles::bytes(backups->Backup()->FileName());
    const QString lockRefused = QStringLiteral("%1 kann nicht gesperrt werden");

    const struct
    {
        const char *what;
        QString at;                 // the name another user put something at
        std::function<bool()> road; // whether the road did what it was asked
        QString said;               // what the refusal must say, the name included
    } roads[] = {
        {"the backup catalogue's lock, as a backup is recorded",
         backups->Backup()->FileName() + QStringLiteral(".lock"),
         [&] {
             memberBackup();
             return testfiles::bytes(backups->Backup()->FileName()) != cataloguedBefore;
         },
         lockRefused.arg(backups->Backup()->FileName() + QStringLiteral(".lock"))},
        {"the restore catalogue's lock, before the restore", backups->Restore()->FileName() + QStringLiteral(".lock"),
         [&] { return memberRestore(backup); },
         lockRefused.arg(backups->Restore()->FileName() + QStringLiteral(".lock"))},
        {"the restore catalogue itself, before the restore", backups->Restore()->FileName(),
         [&] { return memberRestore(backup); }, backups->Restore()->FileName()},
        {"the member database's lock, as another connection opens the club", databasePath + QStringLiteral("-lock"),
         [&] {
             clsDbLayer other;
             other.setErrors(&errors);
             const bool opened = other.OpenIt(databasePath);
             other.CloseIt();
             return opened;
         },
         lockRefused.arg(databasePath + QStringLiteral("-lock"))},
        {"the fiscal year's lock, as the year is restored", yearFile + QStringLiteral("-lock"),
         [&] { return accountingRestore(accountingTimeFolder(), years); },
         lockRefused.arg(yearFile + QStringLiteral("-lock"))},
        {"the year backup's companion, as the year is restored", backupscreens::accounting::companionOf(yearBackup),
         [&] { return accountingRestore(accountingTimeFolder(), years); },
         backupscreens::accounting::companionOf(yearBackup)},
    };
    for (const auto &road : roads) {
        for (const Planted what : hostile) {
            SCOPED_TRACE(std::string(road.what) + ", " + described(what));
            const testfiles::Outside outside;
            const PlantedAt at(road.at, what, outside);
            ASSERT_TRUE(at.made());
            const QStringList keptBackups = QDir(memberBackupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            const QMap<QString, QString> before = clubStateBesideNewBackups(keptBackups);
            const qint64 room = testfiles::diskUse(folder.path());
            messages.clear();
            errors.Clear();

            bool done = true;
            const testfiles::RoadRun run = testfiles::readOnTheRoad(road.what, [&] { done = road.road(); });
            EXPECT_FALSE(done);
            EXPECT_FALSE(at.heldTheProgram());
            EXPECT_LT(run.took.count(), testtime::bound(3000));
            EXPECT_LT(run.grewBy, 64LL << 20);
            const QString said = lastMessage() + errorText();
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(road.said))) << said.toStdString();
            EXPECT_EQ(testfiles::stateChanges(before, clubStateBesideNewBackups(keptBackups)), "");
            EXPECT_LE(testfiles::diskUse(folder.path()), room + (64 << 20));
            // Taken through nothing: whatever lies there stays for the user to see.
            EXPECT_EQ(QFileInfo(road.at).isSymLink(), what == Planted::LinkToDevice);
        }
    }
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
    EXPECT_FALSE(QFileInfo::exists(backups->Restore()->FileName()));
}
