#pragma once
// What a step of the accounting, or of a screen over it, says of its files when another user or program held one of
// them beyond the wait: one sentence, so that every such message names the files in the same words and the user
// knows to try again in a moment.

#include <QString>

class clsDbLayer;
class clsFIBUBUCHUNGSJAHRItem;

namespace fibu {

// The files a step works in: the member database, the fiscal year's file, or both.
enum class FilesOfStep { MemberDatabase, YearFile, Both };

// "die Mitgliederdatenbank oder die Datei des Buchungsjahres 2025 des Mandanten TSV (3001) wird gerade von einem
// anderen Benutzer oder Programm verwendet." (the files of the step named). The year's file is named by its year and
// client, as the member database is by its name, so that the user knows which of the club's files is meant; without
// the year it is "die Datei des Buchungsjahres".
QString filesInUse(FilesOfStep files = FilesOfStep::Both, const clsFIBUBUCHUNGSJAHRItem *year = nullptr);
// The same for a step over both files that failed on one of them: the file another user or program holds now is
// named (asked of each file without waiting); both when both are held or neither is any more.
QString filesInUse(clsDbLayer *memberDatabase, clsDbLayer *yearFile, const clsFIBUBUCHUNGSJAHRItem *year = nullptr);

} // namespace fibu
