#pragma once
// Puts a backed-up fiscal-year database in the place of a year's database. The backup is checked before the
// year is touched; a year's database that exists is replaced under the database layer's exclusive hold, so that
// nobody, in this program or another, has it open meanwhile, and the old file comes back when anything fails.

#include <QString>

namespace backupscreens::fibu {

enum class Replacement { Done, InUse, Failed };

// `reason` says why when the result is not Done.
Replacement putYearInPlace(const QString &backupFile, const QString &yearFile, QString *reason);

} // namespace backupscreens::fibu
