#include "AccountingBackupRun.h"

#include "AccountingBackupSet.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace backupscreens::accounting {

namespace {

const QString objectName = QStringLiteral("fFIBUDatensicherungBackup");
const QString routine = QStringLiteral("XX_BackupFile");

// The layer's first report, else the fallback.
QString firstError(const clsErrors &errors, const QString &fallback)
{
    return errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : fallback;
}

// A consistent copy of the year's database through a connection of its own, which neither upgrades the file
// nor reports into the club's error collection.
bool copyDatabase(const QString &source, const QString &target, QString *failure)
{
    clsErrors errors;
    clsDbLayer layer;
    layer.setErrors(&errors);
    const bool copied = layer.OpenIt(source, true, true) && layer.BackupTo(target, objectName, routine);
    layer.CloseIt();
    if (!copied)
        *failure = firstError(errors, QStringLiteral("Die Datenbank %1 kann nicht gesichert werden.").arg(source));
    return copied;
}

// The year's database by the name the layer finds it under.
QString databaseOf(const YearToBackUp &entry)
{
    return platform::findPath(entry.year->DBName());
}

// Whether the year has a database to copy: nothing at the name, a missing year, is left out.
bool hasDatabase(const QString &source)
{
    const QFileInfo info(source);
    return info.exists() || info.isSymLink();
}

} // namespace

QString refusalOfYears(const std::vector<YearToBackUp> &years)
{
    for (const YearToBackUp &entry : years) {
        const QString source = databaseOf(entry);
        if (!hasDatabase(source))
            continue;
        if (QString refusal = platform::copyRefusal(source, platform::databaseCopy); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

BackupOutcome backUpYears(const std::vector<YearToBackUp> &years, const clsFIBUDATENSICHERUNGItem &row,
                          const QString &target, const QString &club)
{
    // The client's and the time's folders are made below the club's folder where the target lies in it, so that no
    // link another user put there (DASI/FIBU/3001/<time> to a folder of the user's) is written through.
    const QString from = platform::placeToMakeFrom(target, platform::fromWindowsPath(club));
    BackupOutcome outcome;
    QStringList written;
    QStringList folders;
    for (const YearToBackUp &entry : years) {
        const QString source = databaseOf(entry);
        const QFileInfo sourceInfo(source);
        if (!hasDatabase(source)) {
            ++outcome.skipped;
            continue;
        }
        // A link, a pipe, or a file larger than the pages of its database (made 40 GB by `truncate`) is no year's
        // database to copy (asked again: it may have changed since refusalOfYears); an empty or unreadable one is
        // left out as a missing one is.
        if (outcome.failure = platform::copyRefusal(source, platform::databaseCopy); !outcome.ok())
            break;
        if (!sourceInfo.isReadable() || sourceInfo.size() == 0) {
            ++outcome.skipped;
            continue;
        }
        // The time is read for each pair, as the names tell when each year was copied.
        const QDateTime time = platform::now();
        const QString folder = backupFolder(target, entry.client->NR(), time);
        QString reason;
        if (!platform::makeFolders(from, folder, &reason)) {
            outcome.failure = QStringLiteral("Der Ordner %1 kann nicht angelegt werden. %2").arg(folder, reason);
            break;
        }
        folders << folder;
        const QString base = folder + backupBaseName(time, row.ID(), entry.client->NR(), entry.year->JAHR());
        const QString database = base + QStringLiteral(".mdb");
        if (QFileInfo::exists(database)) {
            outcome.failure =
                QStringLiteral("Die Datei %1 besteht bereits und wird nicht überschrieben.").arg(database);
            break;
        }
        if (!copyDatabase(source, database, &outcome.failure))
            break;
        written << database;
        const QString companion = base + QStringLiteral(".dat");
        if (!writeCompanion(companion, companionLines(*entry.client, row, *entry.year), &outcome.failure))
            break;
        written << companion;
        ++outcome.written;
    }
    if (!outcome.ok()) {
        for (const QString &file : written)
            QFile::remove(file);
        // Folders this run made stay only when something else is in them.
        for (const QString &folder : folders) {
            QDir dir(folder);
            dir.rmdir(folder);
            dir.rmdir(QFileInfo(QDir::cleanPath(folder)).path());
        }
        outcome.written = 0;
    }
    return outcome;
}

} // namespace backupscreens::accounting
