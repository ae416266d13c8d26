#pragma once
// The copying of an accounting backup: each chosen fiscal year's database through SQLite's online backup (also
// while the year is open, here or in another program), with its companion file, into the file set of
// AccountingBackupSet.h. All or nothing: when one year cannot be copied, the files of the run are removed again
// and the reason is returned.

#include <memory>
#include <QString>
#include <vector>

class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUDATENSICHERUNGItem;
class clsFIBUMANDANTENItem;

namespace backupscreens::accounting {

struct YearToBackUp
{
    std::shared_ptr<clsFIBUMANDANTENItem> client;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};

struct BackupOutcome
{
    int written = 0; // pairs of files written
    int skipped = 0; // years without a database file (or an empty one), left out as designed
    QString failure; // why the run failed; nothing stays of it then
    bool ok() const { return failure.isEmpty(); }
};

// Why the years' databases are not copied, before anything is written: one of them is a link, a pipe or larger than
// the pages of its database (platform::copyRefusal); "" when none is. A missing or empty one is left out as designed.
QString refusalOfYears(const std::vector<YearToBackUp> &years);

// Copies the years below `target` (a local folder) under the name of the saved catalogue row; `club` is the club's
// folder, below which the folders of a target in it are made without following a link.
BackupOutcome backUpYears(const std::vector<YearToBackUp> &years, const clsFIBUDATENSICHERUNGItem &row,
                          const QString &target, const QString &club);

} // namespace backupscreens::accounting
