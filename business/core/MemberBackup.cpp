#include "tavoro/core/MemberBackup.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DatabaseFileCheck.h"
#include "dblayer/DBRecordset.h"
#include "dblayer/DDCHook.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/CopyFiles.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/WorkPoints.h"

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

QString findFile(const platform::HeldFolder &folder, const QString &name)
{
    for (const QString &file : folder.names()) {
        if (file.compare(name, Qt::CaseInsensitive) == 0 && folder.entry(file) != platform::HeldFolder::Entry::Folder)
            return file;
    }
    return QString();
}

bool compact(const QString &file, const QString &shown, QString *reason)
{
    clsErrors errors;
    clsDbLayer compactor;
    compactor.setErrors(&errors);
    if (compactor.CompactIt(file))
        return true;
    *reason = firstError(errors, QStringLiteral("Die Datenbank %1 kann nicht komprimiert werden.").arg(shown));
    return false;
}

void removeDatabaseFile(const platform::HeldFolder &folder, const QString &name)
{
    folder.removeFile(name);
    folder.removeFile(name + QStringLiteral("-journal"));
}

bool replaceDatabase(clsDbLayer &layer, const platform::HeldFolder &folder, const QString &name, const QString &newName,
                     QString *reason)
{
    const QString keptName = name + QStringLiteral(".alt");
    const QString shown = QDir::toNativeSeparators(folder.filePath(name));
    // The layer opens the file again by the path it had it open under (through the folder's descriptor where it was
    // opened in a folder held: the hold keeps the folder meanwhile).
    const QString clubFile = layer.DBFile();
    // The layer's hold outlasts the close: nobody opens the club until the new file is in place.
    layer.CloseIt();
    // The old database is kept until the new one is open, so that a failure can always put it back.
    removeDatabaseFile(folder, keptName);
    QString notKept;
    if (!platform::copyFile(folder, name, folder, keptName, platform::databaseCopy, platform::CopyTarget::NewName,
                            &notKept)) {
        *reason = QStringLiteral("Die bisherige Datenbank %1 kann nicht nach %2 kopiert werden: %3")
                      .arg(shown, QDir::toNativeSeparators(folder.filePath(keptName)), notKept);
        removeDatabaseFile(folder, newName);
        layer.OpenIt(clubFile, false, false);
        return false;
    }
    if (!platform::replaceByRename(folder.throughDescriptor(newName), folder.throughDescriptor(name), nullptr)) {
        *reason = QStringLiteral("Die Datenbank %1 kann nicht durch die zurückgesicherte ersetzt werden.").arg(shown);
        removeDatabaseFile(folder, newName);
        removeDatabaseFile(folder, keptName);
        layer.OpenIt(clubFile, false, false);
        return false;
    }
    platform::atWorkPoint(QStringLiteral("database renamed into place"));
    if (!layer.OpenIt(clubFile, false, false)) {
        *reason = QStringLiteral("Die zurückgesicherte Datenbank %1 kann nicht geöffnet werden.").arg(shown);
        if (platform::replaceByRename(folder.throughDescriptor(keptName), folder.throughDescriptor(name), nullptr))
            layer.OpenIt(clubFile, false, false);
        else
            *reason += QStringLiteral(" Die bisherige Datenbank liegt unter %1.")
                           .arg(QDir::toNativeSeparators(folder.filePath(keptName)));
        return false;
    }
    removeDatabaseFile(folder, keptName);
    return true;
}

namespace {

// The first link in the folder held as `folder`, at any depth, each folder below it opened without following a link.
QString firstLinkIn(const platform::HeldFolder &folder)
{
    for (const QString &name : folder.names()) {
        const platform::HeldFolder::Entry entry = folder.entry(name);
        if (entry == platform::HeldFolder::Entry::Link)
            return folder.filePath(name);
        platform::HeldFolder below;
        QString refused;
        if (entry == platform::HeldFolder::Entry::Folder && platform::holdFolder(folder, name, &refused, &below))
            if (const QString link = firstLinkIn(below); !link.isEmpty())
                return link;
    }
    return QString();
}

} // namespace

QString firstLink(const QString &folder)
{
    // A folder of the club's is walked as held, from the club's folder down.
    if (platform::heldClubOf(folder)) {
        platform::HeldFolder held;
        QString refused;
        if (platform::holdFolder(folder, folder, &refused, &held))
            return firstLinkIn(held);
        return platform::entryAt(folder) == platform::HeldFolder::Entry::Nothing ? QString() : folder;
    }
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
    const platform::HeldFolder::Entry there = platform::entryAt(path, platform::LinkOutside::Seen);
    if (there == platform::HeldFolder::Entry::Link)
        return path;
    return there == platform::HeldFolder::Entry::Folder ? firstLink(path) : QString();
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

QString refusalOfBackupFile(const QString &file, const QString &target, const QString &shown, const QString &current,
                            QString *version)
{
    const DatabaseFileCheck schema = checkDatabaseFile(file, false);
    if (version)
        *version = schema.version.trimmed();
    if (QString refusal = refusalOfBackup(schema, target, shown, current); !refusal.isEmpty())
        return refusal;
    return refusalOfBackup(checkDatabaseFile(file, true), target, shown, current);
}

QString copyForRestore(const platform::HeldFolder &backupFolder, const QString &backupName,
                       const platform::HeldFolder &targetFolder, const QString &targetName, const QString &current,
                       QString *reason)
{
    const QString target = targetFolder.filePath(targetName);
    const QString shown = QDir::toNativeSeparators(backupFolder.filePath(backupName));
    const QString newName = targetName + QStringLiteral(".neu");
    // SQLite reaches the copy through the folder's descriptor, whatever lies at the folder's path now.
    const QString newFile = targetFolder.throughDescriptor(newName);
    const auto refuse = [&](const QString &why) {
        removeDatabaseFile(targetFolder, newName);
        *reason = why;
        return QString();
    };
    // What an interrupted restore left goes first.
    removeDatabaseFile(targetFolder, newName);
    removeDatabaseFile(targetFolder, targetName + QStringLiteral(".alt"));
    // The copy keeps neither a read-only flag from the backup medium nor what the backup's folder let others do, and
    // holds no more than a database of its header's pages.
    if (!platform::copyFile(backupFolder, backupName, targetFolder, newName, platform::databaseCopy,
                            platform::CopyTarget::NewName, reason))
        return QString();
    // The backup was checked before the hold was taken; what is checked now is what goes in.
    QString version;
    if (const QString refusal = refusalOfBackupFile(newFile, target, shown, current, &version); !refusal.isEmpty())
        return refuse(refusal);
    DDCHook *schema = clsDbLayer::schemaHook();
    if (!schema)
        return newName;
    // A view under the name of one of the program's saved queries may be the file's own: the program's are made anew.
    // An older file is brought up to date here, views and all, before it takes anything's place; its schema held
    // nothing that runs, so the upgrade runs nothing of the file's. It must then be what the dictionary makes.
    const bool older = version != current.trimmed();
    clsErrors errors;
    clsDbLayer copy;
    copy.setErrors(&errors);
    const bool prepared = copy.OpenIt(targetFolder, newName, false, true) &&
                          (older ? schema->BringCopyUpToDate(copy, target) != DDCHook::Result::Failed
                                 : schema->RebuildViews(copy, target));
    copy.CloseIt();
    if (!prepared)
        return refuse(firstError(
            errors,
            older
                ? QStringLiteral("Die Datenbank %1 kann nicht auf die Version %2 gebracht werden.").arg(shown, current)
                : QStringLiteral("Die Abfragen der Datenbank %1 können nicht angelegt werden.")
                      .arg(QDir::toNativeSeparators(targetFolder.filePath(newName)))));
    if (older) {
        if (const QString refusal = refusalOfBackup(checkDatabaseFile(newFile, false), target, shown, current);
            !refusal.isEmpty())
            return refuse(refusal);
    }
    return newName;
}

QSet<QString> letterFiles(clsDbLayer &layer)
{
    QSet<QString> names;
    const DBRecordsetPtr rows =
        layer.OpenRecordset(QStringLiteral("SELECT DISTINCT DATEINAME FROM TXDOKUMENTE WHERE DATEINAME IS NOT NULL"),
                            {}, QStringLiteral("MemberBackup"), QStringLiteral("letterFiles"));
    for (; rows && !rows->Eof(); rows->MoveNext())
        names.insert(rows->Value(0).toString());
    return names;
}

QString setAsideLetters(const platform::HeldFolder &above, const platform::HeldFolder &texts, QStringList names,
                        const QDateTime &time, QString *failure)
{
    names.removeIf([&texts](const QString &name) {
        return name.isEmpty() || texts.entry(name) != platform::HeldFolder::Entry::File;
    });
    if (names.isEmpty())
        return QString();
    names.sort();
    platform::HeldFolder aside;
    const QString made = platform::makeNumberedFolder(above,
                                                      QStringLiteral("TEXTE_beiseitegelegt_") +
                                                          time.toString(QStringLiteral("dd_MM_yyyy")) +
                                                          QLatin1Char('_') + time.toString(QStringLiteral("HHmm")),
                                                      failure, &aside);
    if (made.isEmpty())
        return QString();
    for (const QString &name : std::as_const(names))
        platform::renameWithoutReplacing(texts, name, aside, name, failure);
    return aside.path();
}

QString programVersion(const QString &fallback)
{
    DDCHook *schema = clsDbLayer::schemaHook();
    const QString version = schema ? schema->DictionaryVersion() : QString();
    return version.isEmpty() ? fallback : version;
}

} // namespace MemberBackup
