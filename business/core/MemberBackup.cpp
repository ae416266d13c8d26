#include "tavoro/core/MemberBackup.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DatabaseFileCheck.h"
#include "dblayer/DDCHook.h"
#include "platform/clsErrors.h"
#include "platform/PrivateFiles.h"
#include "tavoro/core/basAllgemein.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace MemberBackup {

namespace {

// The first description a private error collection received, for the messages of the restore.
QString firstError(const clsErrors &errors, const QString &fallback)
{
    return errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : fallback;
}

} // namespace

QString folderName(const QDateTime &time)
{
    return QStringLiteral("Kalvera_Dasi_") + time.toString(QStringLiteral("dd_MM_yyyy")) + QLatin1Char('_') +
           time.toString(QStringLiteral("HHmm"));
}

QString findFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return QString();
}

bool compact(const QString &file, QString *reason)
{
    clsErrors errors;
    clsDbLayer compactor;
    compactor.setErrors(&errors);
    if (compactor.CompactIt(file))
        return true;
    *reason = firstError(errors, QStringLiteral("Die Datenbank %1 kann nicht komprimiert werden.").arg(file));
    return false;
}

void removeDatabaseFile(const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
}

bool replaceDatabase(clsDbLayer &layer, const QString &clubFile, const QString &newFile, QString *reason)
{
    const QString keptFile = clubFile + QStringLiteral(".alt");
    // The layer's hold outlasts the close: nobody opens the club until the new file is in place.
    layer.CloseIt();
    // The old database is kept until the new one is open, so that a failure can always put it back.
    removeDatabaseFile(keptFile);
    if (!platform::copyPrivately(clubFile, keptFile)) {
        *reason =
            QStringLiteral("Die bisherige Datenbank %1 kann nicht nach %2 kopiert werden.").arg(clubFile, keptFile);
        removeDatabaseFile(newFile);
        layer.OpenIt(clubFile, false, false);
        return false;
    }
    if (!platform::replaceByRename(newFile, clubFile, reason)) {
        removeDatabaseFile(newFile);
        removeDatabaseFile(keptFile);
        layer.OpenIt(clubFile, false, false);
        return false;
    }
    if (!layer.OpenIt(clubFile, false, false)) {
        *reason = QStringLiteral("Die zurückgesicherte Datenbank %1 kann nicht geöffnet werden.").arg(clubFile);
        if (platform::replaceByRename(keptFile, clubFile, nullptr))
            layer.OpenIt(clubFile, false, false);
        else
            *reason += QStringLiteral(" Die bisherige Datenbank liegt unter %1.").arg(keptFile);
        return false;
    }
    removeDatabaseFile(keptFile);
    return true;
}

QString firstLink(const QString &folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            return it.filePath();
    }
    return QString();
}

QString linkIn(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const QFileInfo info(path);
    if (info.isSymLink())
        return path;
    return info.isDir() ? firstLink(path) : QString();
}

QString refusalOfBackup(const DatabaseFileCheck &check, const QString &target, const QString &shown,
                        const QString &current)
{
    bool numbered = false;
    const qint64 version = check.version.trimmed().toLongLong(&numbered);
    if (!check.intact || !numbered)
        return QStringLiteral("Die Datei %1 ist keine Datensicherung eines Vereins oder sie ist beschädigt.")
            .arg(shown);
    if (DDCHook *schema = clsDbLayer::schemaHook()) {
        if (const QString refusal = schema->KindRefusal(target, shown, check.tables); !refusal.isEmpty())
            return refusal;
    }
    bool known = false;
    const qint64 program = current.trimmed().toLongLong(&known);
    if (known && version > program)
        return QStringLiteral("Die Datei %1 wurde von einer neueren Programmversion gesichert (Datenbankversion %2, "
                              "dieses Programm kennt die Version %3). Bitte installieren Sie die aktuelle "
                              "Programmversion.")
            .arg(shown, check.version.trimmed(), current.trimmed());
    // After the version: a newer program's tables are no foreign ones, only unknown to this program.
    if (DDCHook *schema = clsDbLayer::schemaHook())
        return schema->ForeignObjectRefusal(target, shown, check);
    return QString();
}

QString copyForRestore(const QString &backupFile, const QString &target, const QString &shown, const QString &current,
                       QString *reason)
{
    const QString newFile = target + QStringLiteral(".neu");
    // What an interrupted restore left goes first.
    removeDatabaseFile(newFile);
    removeDatabaseFile(target + QStringLiteral(".alt"));
    // The copy keeps neither a read-only flag from the backup medium nor what the backup's folder let others do.
    if (!platform::copyPrivately(backupFile, newFile, reason))
        return QString();
    // The backup was checked before the hold was taken; what is checked now is what goes in.
    const DatabaseFileCheck check = checkDatabaseFile(newFile, true);
    if (const QString refusal = refusalOfBackup(check, target, shown, current); !refusal.isEmpty()) {
        removeDatabaseFile(newFile);
        *reason = refusal;
        return QString();
    }
    // A view under the name of one of the program's saved queries may be the file's own: the program's are made anew.
    // An older file gets them from the upgrade its opening runs, once its tables are those the views read.
    DDCHook *schema = clsDbLayer::schemaHook();
    if (schema && check.version.trimmed() == current.trimmed()) {
        clsErrors errors;
        clsDbLayer copy;
        copy.setErrors(&errors);
        const bool rebuilt = copy.OpenIt(newFile, false, true) && schema->RebuildViews(copy, target);
        copy.CloseIt();
        if (!rebuilt) {
            removeDatabaseFile(newFile);
            *reason = firstError(
                errors, QStringLiteral("Die Abfragen der Datenbank %1 können nicht angelegt werden.").arg(newFile));
            return QString();
        }
    }
    return newFile;
}

QString programVersion(const QString &fallback)
{
    DDCHook *schema = clsDbLayer::schemaHook();
    const QString version = schema ? schema->DictionaryVersion() : QString();
    return version.isEmpty() ? fallback : version;
}

bool mergeFolder(const QString &source, const QString &target)
{
    if (!QDir().mkpath(target))
        return false;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    bool ok = true;
    for (const QFileInfo &entry : entries)
        ok = basAllgemein::CopyFiles(entry.filePath(), target) && ok;
    return ok;
}

} // namespace MemberBackup
