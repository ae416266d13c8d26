#pragma once
// The lock of a run as stored. A run list held open since before another user's later run (or bank file) still
// shows the run unlocked: an undo reads the lock inside its own transaction, where no one can set it meanwhile.

#include "core/RunPageCache.h"
#include "pattern/UnitOfWork.h"

#include <QString>

#include <optional>

class clsDbLayer;

namespace tavoro {

// How every undo of a run begins: its unit of work, with the page cache a run needs, and the lock read as stored
// within it. Where the run is locked as stored (or gone, or its row could not be read: reported) the undo writes
// nothing, and the run shows the stored lock without that counting as a change of it; otherwise the work keeps the
// run. Held for the whole undo.
class RunUndo
{
public:
    RunUndo(pattern::ItemBase &run, int lockColumn, clsDbLayer &layer, const QString &routine);
    RunUndo(const RunUndo &) = delete;
    RunUndo &operator=(const RunUndo &) = delete;

    // Whether the undo may write: its work began and the run is not locked as stored.
    bool mayWrite() const { return m_mayWrite; }
    pattern::UnitOfWork &work() { return m_work; }

private:
    pattern::UnitOfWork m_work;
    std::optional<RunPageCache> m_cache;
    bool m_mayWrite = false;
};

} // namespace tavoro
