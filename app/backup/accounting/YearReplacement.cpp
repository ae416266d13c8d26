#include "YearReplacement.h"

#include "dblayer/clsDbLayer.h"
#include "platform/clsErrors.h"
#include "platform/CopyFiles.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/WinPath.h"
#include "tavoro/core/MemberBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace backupscreens::accounting {

namespace {

// The version the program brings a year's database to.
QString programVersion()
{
    return MemberBackup::programVersion(QString());
}

} // namespace

QString yearCopyRefusal(const platform::HeldFolder &backupFolder, const QString &backupName)
{
    return platform::copyRefusal(backupFolder, backupName, platform::databaseCopy);
}

QString yearBackupRefusal(const platform::HeldFolder &backupFolder, const QString &backupName, const QString &yearFile)
{
    if (QString refusal = yearCopyRefusal(backupFolder, backupName); !refusal.isEmpty())
        return refusal;
    // A sound fiscal year's database of this program's version or an older one, which its opening in the year's
    // place (or the year's next) brings up to date; a member or master database under a backup's name never takes a
    // year's place. What cannot be read as a database at all is said as for an empty file.
    return MemberBackup::refusalOfBackupFile(backupFolder.throughDescriptor(backupName), yearFile,
                                             QDir::toNativeSeparators(backupFolder.filePath(backupName)),
                                             programVersion());
}

Replacement putYearInPlace(const platform::HeldFolder &backupFolder, const QString &backupName,
                           const QString &wantedFile, const QString &club, QString *reason)
{
    // The copy made under the hold is checked as yearBackupRefusal checks the backup; what the copier refuses is
    // refused here too, before the year is held.
    if (*reason = yearCopyRefusal(backupFolder, backupName); !reason->isEmpty())
        return Replacement::Failed;
    // The year's file by the name the database layer finds it under, which its hold and its opening share; the
    // client's folder made without following a link, and held: every file is reached through it.
    const QString yearFile = platform::findPath(wantedFile);
    const QString yearName = QFileInfo(yearFile).fileName();
    platform::HeldFolder clientFolder;
    if (!platform::makeClubFolder(club, QFileInfo(yearFile).path(), reason, &clientFolder))
        return Replacement::Failed;
    // The year is held before anything is written beside it or its file is looked at: another user's restore or
    // compaction holds it, or another user has it open, and the file is in use, whatever it holds at the moment.
    clsErrors errors;
    clsDbLayer layer;
    layer.setErrors(&errors);
    if (!layer.HoldFileExclusively(clientFolder, yearName, QStringLiteral("Die Datenrücksicherung"), reason))
        return Replacement::InUse;
    const auto release = qScopeGuard([&layer] {
        layer.CloseIt();
        layer.ReleaseExclusively();
    });

    const QString newName =
        MemberBackup::copyForRestore(backupFolder, backupName, clientFolder, yearName, programVersion(), reason);
    if (newName.isEmpty())
        return Replacement::Failed;
    // The year stands restored only where its client's folder still lies where the year names it: one put aside
    // for a link while the restore worked in it is named.
    const auto inPlace = [&] { return clientFolder.stillInPlace(reason) ? Replacement::Done : Replacement::Failed; };
    if (clientFolder.entry(yearName) == platform::HeldFolder::Entry::File &&
        QFileInfo(clientFolder.throughDescriptor(yearName)).size() > 0 &&
        layer.OpenIt(clientFolder, yearName, false, true))
        return MemberBackup::replaceDatabase(layer, clientFolder, yearName, newName, reason) ? inPlace()
                                                                                             : Replacement::Failed;
    // No database under the year's name (none at all, an empty file, one that is damaged or no database): the copy
    // takes its place. Nobody else has the name open under the hold, so a journal beside it is the old file's and must
    // not be played into the copy.
    clientFolder.removeFile(yearName + QStringLiteral("-journal"));
    if (!platform::replaceByRename(clientFolder.throughDescriptor(newName), clientFolder.throughDescriptor(yearName),
                                   nullptr)) {
        *reason = QStringLiteral("Die Datenbank %1 kann nicht durch die zurückgesicherte ersetzt werden.")
                      .arg(QDir::toNativeSeparators(clientFolder.filePath(yearName)));
        MemberBackup::removeDatabaseFile(clientFolder, newName);
        return Replacement::Failed;
    }
    return inPlace();
}

} // namespace backupscreens::accounting
