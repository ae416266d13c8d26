#pragma once
// The lock of a run as stored. A run list held open since before another user's later run (or bank file) still
// shows the run unlocked: an undo reads the lock inside its own transaction, where no one can set it meanwhile.

#include <QString>

class clsDbLayer;

namespace pattern {
class ItemBase;
}

namespace tavoro {

// Whether the run's row is locked as stored, or gone, or could not be read (reported): an undo then changes
// nothing.
bool lockedAsStored(const pattern::ItemBase &run, int lockColumn, clsDbLayer &layer, const QString &routine);

} // namespace tavoro
