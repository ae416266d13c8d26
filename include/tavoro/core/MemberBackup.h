#pragma once
// The file work of the member backup and of its restore: the name of a backup folder, the check of a database
// file before it may replace the club's database, and the replacement itself, which leaves a complete club
// database under the club's file name at every moment. The accounting restore replaces a fiscal year's database
// the same way.

#include <QDateTime>
#include <QString>

class clsDbLayer;

namespace MemberBackup {

// "Kalvera_Dasi_" + dd_mm_yyyy + "_" + hhmm.
QString folderName(const QDateTime &time);

// The file of that name directly in the folder, found without regard to case; "" when there is none.
QString findFile(const QString &folder, const QString &name);

// SQLite's full integrity check of a database file that nobody has open, within a time limit; the reason when it
// fails.
bool checkIntegrity(const QString &file, QString *reason);

// Rewrites a database file that nobody has open into its smallest form.
bool compact(const QString &file, QString *reason);

// Puts newFile (in the folder of clubFile) in place of the club's database and opens it in the layer, which holds
// the club exclusively (clsDbLayer::HoldExclusively). The old file is kept as clubFile + ".alt" until the new one is
// open; when anything fails, the old file is back under its name and open again. newFile is gone afterwards either
// way.
bool replaceDatabase(clsDbLayer &layer, const QString &clubFile, const QString &newFile, QString *reason);

// Removes a database file of the restore's own (".neu", ".alt") together with the journal SQLite keeps beside it,
// which an interrupted restore may have left: a journal left beside a new file of the same name would be played
// into that file.
void removeDatabaseFile(const QString &file);

// The first symbolic link found in the folder or below it (without following one); "" when there is none. Backups
// and restores copy no folder that holds one: a link may point anywhere outside the folder.
QString firstLink(const QString &folder);

// Copies every file and folder of `source` into `target` (created when missing): files of the same name are
// replaced, the other files of `target` stay.
bool mergeFolder(const QString &source, const QString &target);

} // namespace MemberBackup
