#pragma once
// What the run list and the run dialog both do before and with a collection run: the dues-key checks that stop
// a run or a bank file, the right check, and writing a direct-debit run's bank file with its sheets.

#include <QString>

class QProgressBar;
class QWidget;
class clsApplication;
class clsBEITRAGSEINZUEGE;
class clsBEITRAGSEINZUEGEItem;

namespace runs::collection {

// Where a command runs from: the texts of the checks and the question differ.
enum class RunCaller { RunList, RunDialog };

// The user's right to start, book or undo collection runs; a refusal is shown.
bool mayMoveMoney(clsApplication &root);

// The three dues-key checks, each with its own message when it finds something; true when none did.
bool duesKeysAllowRun(clsApplication &root, RunCaller caller);

// The bank files the program left as it ended while writing them, in one notice: those of runs that were booked
// before their file took its name, each given its name now (or said where it lies), and the complete files of runs
// that were not booked, removed (in the club's bank-file folder, where the runs' files lie, and `folder`). Before
// the runs are shown and before a bank file is written, then again for the folder chosen.
void putBookedBankFilesInPlace(clsApplication &root, const QString &folder = QString());

// Asks (naming the file written for the run before, if any), lets the user choose the folder and writes the bank file
// of the direct-debit run: file, bookings, the run's lock and its note of the file as one unit. The other runs of
// the list stay as they are: each is locked by its own file. Once the file is written the sheets are shown; debits
// the file refused are named. A run left with nothing to collect is taken back and leaves `runs`. Its progress shows
// in `progress`. True when a file was written.
bool writeRunBankFile(clsApplication &root, clsBEITRAGSEINZUEGEItem &run, clsBEITRAGSEINZUEGE &runs, QWidget *window,
                      QProgressBar *progress);

} // namespace runs::collection
