#include "YearReplacement.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DatabaseFileCheck.h"
#include "platform/clsErrors.h"
#include "platform/PrivateFiles.h"
#include "tavoro/core/MemberBackup.h"

#include <filesystem>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace backupscreens::fibu {

Replacement putYearInPlace(const QString &backupFile, const QString &yearFile, QString *reason)
{
    // A link may point anywhere, also outside the backup folder: nothing is restored through one.
    if (QFileInfo(backupFile).isSymLink()) {
        *reason = QStringLiteral("Die Datei %1 ist eine Verknüpfung und wird nicht zurückgesichert.").arg(backupFile);
        return Replacement::Failed;
    }
    // A sound fiscal year's database of this program's version or an older one, which its opening below (or the
    // year's next) brings up to date; a member or master database under a backup's name never takes a year's place.
    const DatabaseFileCheck check = checkDatabaseFile(backupFile, true);
    if (!check.intact) {
        *reason = check.reason;
        return Replacement::Failed;
    }
    if (const QString refusal = MemberBackup::refusalOfBackup(check, yearFile, QDir::toNativeSeparators(backupFile),
                                                              MemberBackup::programVersion(QString()));
        !refusal.isEmpty()) {
        *reason = refusal;
        return Replacement::Failed;
    }
    if (!QDir().mkpath(QFileInfo(yearFile).path())) {
        *reason = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QFileInfo(yearFile).path());
        return Replacement::Failed;
    }
    // The copy lies beside the year's file first, so that the year's name only ever names a whole database.
    const QString newFile = yearFile + QStringLiteral(".neu");
    MemberBackup::removeDatabaseFile(newFile);
    // The copy keeps neither a read-only flag from the backup medium nor what the backup's folder let others do.
    if (!platform::copyPrivately(backupFile, newFile, reason))
        return Replacement::Failed;

    clsErrors errors;
    clsDbLayer layer;
    layer.setErrors(&errors);
    const bool existing = QFileInfo(yearFile).size() > 0 && layer.OpenIt(yearFile, false, true);
    if (!existing) {
        // No database under the year's name (none at all, an empty or a broken file): the copy takes its place.
        std::error_code failed;
        std::filesystem::rename(std::filesystem::path(newFile.toStdU16String()),
                                std::filesystem::path(yearFile.toStdU16String()), failed);
        if (failed) {
            MemberBackup::removeDatabaseFile(newFile);
            *reason = QStringLiteral("Die Datei %1 kann nicht nach %2 umbenannt werden: %3")
                          .arg(newFile, yearFile, QString::fromStdString(failed.message()));
            return Replacement::Failed;
        }
        return Replacement::Done;
    }
    if (!layer.HoldExclusively(QStringLiteral("Die Datenrücksicherung"), reason)) {
        layer.CloseIt();
        MemberBackup::removeDatabaseFile(newFile);
        return Replacement::InUse;
    }
    const bool replaced = MemberBackup::replaceDatabase(layer, yearFile, newFile, reason);
    layer.CloseIt();
    layer.ReleaseExclusively();
    return replaced ? Replacement::Done : Replacement::Failed;
}

} // namespace backupscreens::fibu
