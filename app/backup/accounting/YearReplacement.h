#pragma once
// Puts a backed-up fiscal-year database in the place of a year's database, as the member restore puts a backup in
// the club's place: the backup is checked before the year is touched; the year's file is then held for this restore
// alone (the database layer's exclusive hold, taken on the file before it is opened, so that a file another user
// holds or has open is "in use" and never taken for a missing or broken one), the backup copied beside it and checked
// again, and the copy put in its place, the old file coming back when anything fails.

#include <QString>

namespace platform {
class HeldFolder;
}

namespace backupscreens::accounting {

enum class Replacement { Done, InUse, Failed };

// Why the backup file `backupName` in the backup folder held as `backupFolder` is not copied as a fiscal year's
// database, before anything is read of it: a link may point anywhere, also outside the backup folder; a pipe, a
// device or a file larger than the pages its database declares (made 40 GB by `truncate`) is no year's database
// either (platform/CopyFiles.h). "" when it may be copied.
QString yearCopyRefusal(const platform::HeldFolder &backupFolder, const QString &backupName);

// Why `backupFile` may not take the place of a fiscal year's database: what the copier refuses of a database (a link,
// a pipe, a file larger than its header declares: platform/CopyFiles.h), no sound database of the program, a
// database of another kind, one of a newer program, or one whose schema holds what the program never makes in a
// year's database. A German sentence naming the file; "" when it may. `yearFile` is the year's database, by its
// path or its name, which tells the kind.
QString yearBackupRefusal(const platform::HeldFolder &backupFolder, const QString &backupName, const QString &yearFile);

// The backup in the year's place `yearFile`. Ask yearBackupRefusal first, before the user is asked anything: this
// refuses the same of the copy it makes, but only once it holds the year. The client's folder is made where missing,
// below the club's folder `club` without following a link, and every file is reached through it as it is held.
// `reason` says why when the result is not Done; the year's file is then as it was, unless the client's folder was
// put aside (a link put at its name) while the restore worked in it: the year is restored there, and `reason` names
// the folder.
Replacement putYearInPlace(const platform::HeldFolder &backupFolder, const QString &backupName, const QString &yearFile,
                           const QString &club, QString *reason);

} // namespace backupscreens::accounting
