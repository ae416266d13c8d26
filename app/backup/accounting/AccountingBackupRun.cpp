#include "AccountingBackupRun.h"

#include "AccountingBackupSet.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/CopyFiles.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace backupscreens::accounting {

namespace {

const QString objectName = QStringLiteral("fFIBUDatensicherungBackup");
const QString routine = QStringLiteral("XX_BackupFile");

// The layer's first report, else the fallback.
QString firstError(const clsErrors &errors, const QString &fallback)
{
    return errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : fallback;
}

// A consistent copy of the year's database (`name` in its client's folder held as `from`) through a connection of
// its own, which neither upgrades the file nor reports into the club's error collection.
bool copyDatabase(const platform::HeldFolder &from, const QString &source, const platform::HeldFolder &folder,
                  const QString &name, QString *failure)
{
    clsErrors errors;
    clsDbLayer layer;
    layer.setErrors(&errors);
    const bool copied = layer.OpenIt(from, source, true, true) && layer.BackupTo(folder, name, objectName, routine);
    layer.CloseIt();
    if (!copied)
        *failure = firstError(errors, QStringLiteral("Die Datenbank %1 kann nicht gesichert werden.")
                                          .arg(QDir::toNativeSeparators(from.filePath(source))));
    return copied;
}

// The year's database: its client's folder held below the club's folder (a link at any level of it refuses the
// backup, naming it) and the file's name there, as the database layer finds it (without regard to case).
struct YearDatabase
{
    platform::HeldFolder folder;
    QString name;
    QString refusal;
};

YearDatabase databaseOf(const YearToBackUp &entry)
{
    YearDatabase database;
    if (!entry.client->HoldFolder(database.folder, &database.refusal)) {
        // A client without a folder has no database to copy: left out as a missing year is.
        if (platform::entryAt(QDir::cleanPath(entry.client->MANDANT_PFAD()), platform::LinkOutside::Seen) ==
            platform::HeldFolder::Entry::Nothing)
            database.refusal.clear();
        return database;
    }
    const QString wanted = entry.year->DBFileName();
    database.name = wanted;
    for (const QString &name : database.folder.names())
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            database.name = name;
    return database;
}

// Whether the year has a database to copy: nothing at the name, a missing year, is left out.
bool hasDatabase(const YearDatabase &database)
{
    return database.folder.entry(database.name) != platform::HeldFolder::Entry::Nothing;
}

} // namespace

QString refusalOfYears(const std::vector<YearToBackUp> &years)
{
    for (const YearToBackUp &entry : years) {
        const YearDatabase source = databaseOf(entry);
        if (!source.refusal.isEmpty())
            return source.refusal;
        if (!hasDatabase(source))
            continue;
        if (QString refusal = platform::copyRefusal(source.folder, source.name, platform::databaseCopy);
            !refusal.isEmpty())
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
        const YearDatabase source = databaseOf(entry);
        if (outcome.failure = source.refusal; !outcome.ok())
            break;
        if (!hasDatabase(source)) {
            ++outcome.skipped;
            continue;
        }
        // A link, a pipe, or a file larger than the pages of its database (made 40 GB by `truncate`) is no year's
        // database to copy (asked again: it may have changed since refusalOfYears); an empty or unreadable one is
        // left out as a missing one is.
        if (outcome.failure = platform::copyRefusal(source.folder, source.name, platform::databaseCopy); !outcome.ok())
            break;
        const QFileInfo sourceInfo(source.folder.throughDescriptor(source.name));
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
        if (in.time->entry(database) != platform::HeldFolder::Entry::Nothing) {
            outcome.failure = QStringLiteral("Die Datei %1 besteht bereits und wird nicht überschrieben.")
                                  .arg(in.time->filePath(database));
            break;
        }
        if (!copyDatabase(source.folder, source.name, *in.time, database, &outcome.failure))
            break;
        platform::afterEachFile(in.time->filePath(database));
        in.written << database;
        // The copy stands only where the client's folder still lies at its path once it is read: one put aside for a
        // link meanwhile is named.
        if (!source.folder.stillInPlace(&outcome.failure, platform::HeldFolder::Work::Reading))
            break;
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
                in.time->removeFile(file);
            in.client->removeEmptyFolder(in.timeName);
            targetFolder.removeEmptyFolder(QFileInfo(in.client->path()).fileName());
        }
        outcome.written = 0;
    }
    return outcome;
}

} // namespace backupscreens::accounting
