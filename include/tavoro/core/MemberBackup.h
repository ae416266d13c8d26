#pragma once
// The file work of the member backup and of its restore: the name of a backup folder, the check of a database
// file before it may replace the club's database, and the replacement itself, which leaves a complete club
// database under the club's file name at every moment. The accounting restore replaces a fiscal year's database
// the same way.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

class clsDbLayer;
struct DatabaseFileCheck;
namespace platform {
class HeldFolder;
}

namespace MemberBackup {

// "Kalvera_Dasi_" + dd_mm_yyyy + "_" + hhmm.
QString folderName(const QDateTime &time);

// The name of the file (no folder) of that name directly in the folder held, found without regard to case; "" when
// there is none.
QString findFile(const platform::HeldFolder &folder, const QString &name);

// Rewrites a database file that nobody has open into its smallest form; `shown` names it in the reason.
bool compact(const QString &file, const QString &shown, QString *reason);

// Puts `newName` in place of the database `name`, both in the folder held as `folder`, and opens it again in the layer,
// which has it open and holds it exclusively (clsDbLayer::HoldExclusively, HoldFileExclusively). The old file is kept
// as name + ".alt" until the new one is open; when anything fails, the old file is back under its name and open
// again. newName is gone afterwards either way. Every file is reached through the folder held.
bool replaceDatabase(clsDbLayer &layer, const platform::HeldFolder &folder, const QString &name, const QString &newName,
                     QString *reason);

// Removes a database file of the restore's own (".neu", ".alt") in the folder held, together with the journal SQLite
// keeps beside it, which an interrupted restore may have left: a journal left beside a new file of the same name
// would be played into that file.
void removeDatabaseFile(const platform::HeldFolder &folder, const QString &name);

// The first symbolic link found in the folder or below it (without following one); "" when there is none. Backups
// and restores copy no folder that holds one: a link may point anywhere outside the folder.
QString firstLink(const QString &folder);
// The folder itself when it is a link, else its first link; "" for a folder that is missing or holds none. A restore
// writes into the club's folder and sets its files' attributes: through a link, it would do so wherever it points.
QString linkIn(const QString &folder);

// Why a database file from a backup, as checkDatabaseFile found it, may not take the place of `target` (the club's
// member database, a fiscal year's database): it cannot be read as a database of the program, is of another kind
// than `target` (asked of the schema library), newer than `current`, the version this program brings its
// databases to, or its schema is not what the program makes there: a trigger, a view or a table the program never
// makes, a table or index written otherwise, and at `current` any other structure than the dictionary's (asked of
// the schema library). A German sentence naming the file as `shown`; "" when it may: an older file is brought up to
// date in its copy (copyForRestore) and held against the dictionary once more.
QString refusalOfBackup(const DatabaseFileCheck &check, const QString &target, const QString &shown,
                        const QString &current);
// refusalOfBackup for the file at `file`, read whole with SQLite's full check; the full check computes what the
// file's indexes hold, so it runs only once the file's schema has passed. `version`: the version the file carries.
QString refusalOfBackupFile(const QString &file, const QString &target, const QString &shown, const QString &current,
                            QString *version = nullptr);
// For a restore that holds the database `targetName` in the folder held as `targetFolder` (clsDbLayer::
// HoldExclusively, HoldFileExclusively): copies the backup's database `backupName` from the folder held as
// `backupFolder` beside it, as targetName + ".neu", private to the club, and checks the copy as refusalOfBackup checks
// the backup, since what is checked is what goes in; the copy's saved queries are then the schema dictionary's. An
// older copy is brought up to date there, as opening it in the target's place would (with the safety copy named
// after the target), and is then held against the dictionary as a file of `current`. Every file is reached through
// the folders held. The copy's name; "" with the German `reason` when it cannot be made or is refused, and nothing is
// left beside the target.
QString copyForRestore(const platform::HeldFolder &backupFolder, const QString &backupName,
                       const platform::HeldFolder &targetFolder, const QString &targetName, const QString &current,
                       QString *reason);
// The names of the letters' files the club's rows name (TXDOKUMENTE), as the open database holds them now.
QSet<QString> letterFiles(clsDbLayer &layer);
// After a restore: the files of the text folder held as `texts` among `names` (letters the club's rows named before
// the restore, which neither the restored rows name nor the backup's texts held) moved out of it by rename into a new
// folder "TEXTE_beiseitegelegt_" + dd_mm_yyyy_hhmm of `time` beside it, in the folder held as `above`, so that the
// text folder holds no letter the restored records do not know and nothing the user typed is lost. The new folder's
// path; "" when none of the names lies in the folder as a file. A file that cannot be moved stays where it was, and
// `failure` names why.
QString setAsideLetters(const platform::HeldFolder &above, const platform::HeldFolder &texts, QStringList names,
                        const QDateTime &time, QString *failure);

// The version the program brings its databases to (the schema dictionary's); `fallback` without a dictionary.
QString programVersion(const QString &fallback);

} // namespace MemberBackup
