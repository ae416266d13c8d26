#pragma once
// The undo of a run as the run lists offer it ("Rückgängig machen"): the question, the refusal of a locked run, the
// errors of a failed undo and the run gone from the list. Each list brings its own words and its run's undo.

#include <QString>

#include <functional>

namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern

namespace runs {

struct RunUndoTexts
{
    QString question;     // asked first, "Nein" preselected
    QString lockedNotice; // why a locked run cannot be undone
    QString done;
    QString goneNotice; // the run another user undid meanwhile
};

// Undoes the run at `position` of `runs` once the user answered the question with yes. A run locked as the list
// shows it is refused with the notice before the question; one locked as stored (another user's later run or bank
// file locked it meanwhile: the undo changed nothing) after it. `allowed` (the user's right, none for no further
// check) is asked after the question. A run
// another user undid meanwhile is said to be gone, and the list is read anew (the caller shows it again). A failed
// undo shows its errors and leaves the run as it was; an undone run leaves the list at once.
enum class RunUndoOutcome { NotUndone, Undone, GoneMeanwhile };
RunUndoOutcome undoListedRun(pattern::CollectionBase &runs, int position, int lockColumn, const RunUndoTexts &texts,
                             const std::function<bool()> &allowed,
                             const std::function<void(pattern::ItemBase &run)> &undo);

} // namespace runs
