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

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
bool copyDatabase(const QString &source, const platform::HeldFolder &folder, const QString &name, QString *failure)
{
    clsErrors errors;
    clsDbLayer layer;
    layer.setErrors(&errors);
    const bool copied = layer.OpenIt(source, true, true) && layer.BackupTo(folder, name, objectName, routine);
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
    // link another user put there (DASI/FIBU/3001/<time> to a folder of the user's) is written through. The files go
    // into the folders made, as they are held: one put in the place of a folder after it was made takes nothing.
    const QString from = platform::placeToMakeFrom(target, platform::fromWindowsPath(club));
    BackupOutcome outcome;
    struct Made
    {
        std::shared_ptr<platform::HeldFolder> client;
        QString timeName;
        std::shared_ptr<platform::HeldFolder> time;
        QStringList written;
    };
    std::vector<Made> made;
    platform::HeldFolder targetFolder;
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
        Made held{std::make_shared<platform::HeldFolder>(),
                  QFileInfo(QDir::cleanPath(folder)).fileName(),
                  std::make_shared<platform::HeldFolder>(),
                  {}};
        QString reason;
        if ((!targetFolder.isHeld() &&
             !platform::makeFolders(from, platform::fromWindowsPath(target), &reason, &targetFolder)) ||
            !platform::makeFolders(targetFolder, QString::number(entry.client->NR()), &reason, held.client.get()) ||
            !platform::makeFolders(*held.client, held.timeName, &reason, held.time.get())) {
            outcome.failure = QStringLiteral("Der Ordner %1 kann nicht angelegt werden. %2").arg(folder, reason);
            break;
        }
        made.push_back(held);
        Made &in = made.back();
        const QString base = backupBaseName(time, row.ID(), entry.client->NR(), entry.year->JAHR());
        const QString database = base + QStringLiteral(".mdb");
        if (struct stat there = {}; ::fstatat(in.time->descriptor(), QFile::encodeName(database).constData(), &there,
                                              AT_SYMLINK_NOFOLLOW) == 0) {
            outcome.failure = QStringLiteral("Die Datei %1 besteht bereits und wird nicht überschrieben.")
                                  .arg(in.time->filePath(database));
            break;
        }
        if (!copyDatabase(source, *in.time, database, &outcome.failure))
            break;
        in.written << database;
        const QString companion = base + QStringLiteral(".dat");
        if (!writeCompanion(*in.time, companion, companionLines(*entry.client, row, *entry.year), &outcome.failure))
            break;
        in.written << companion;
        // The pair stands only where its folder still lies where the catalogue names it.
        if (!in.time->stillInPlace(&outcome.failure))
            break;
        ++outcome.written;
    }
    if (!outcome.ok()) {
        // What this run wrote goes, from the folders it made as it holds them; the folders stay only when something
        // else is in them.
        for (const Made &in : made) {
            for (const QString &file : in.written)
                ::unlinkat(in.time->descriptor(), QFile::encodeName(file).constData(), 0);
            ::unlinkat(in.client->descriptor(), QFile::encodeName(in.timeName).constData(), AT_REMOVEDIR);
            ::unlinkat(targetFolder.descriptor(),
                       QFile::encodeName(QFileInfo(in.client->path()).fileName()).constData(), AT_REMOVEDIR);
        }
        outcome.written = 0;
    }
    return outcome;
}

} // namespace backupscreens::accounting
