#pragma once
// The one unit of work of everything a run writes (a debit-position, collection or dunning run, the bookings of a
// bank file, the undo of a run), begun and ended the same way for each: with the page cache a run needs and the run
// kept, so that a rollback shows it as it was; once committed, the root's members drop the accounts and dues keys
// they hold, so that screens read them again.

#include "core/RunPageCache.h"
#include "pattern/UnitOfWork.h"

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

namespace pattern {
class HistoryWriter;
}

namespace tavoro {

class RunWork
{
public:
    // `keep`: the run is kept from the start; an undo keeps it only once it knows it may write (RunUndoWork).
    explicit RunWork(pattern::ItemBase &run, bool keep = true);
    RunWork(const RunWork &) = delete;
    RunWork &operator=(const RunWork &) = delete;

    // Whether the unit began; when it did not, nothing may be written (the reason is reported).
    bool begun() const { return m_work.begun(); }
    // Whether an error was raised since the unit began.
    bool failed() const { return m_work.failed(); }
    pattern::UnitOfWork &work() { return m_work; }
    void keepRun() { m_work.keep(m_run); }

    // The run has its ID before anything refers to it: a new or changed run is saved first.
    void saveRun();
    // Commits, or rolls back on any error since the unit began; committed, the members' cached child lists go. True
    // when the work stands.
    bool commit();
    // The end of an undo: unless it failed, the run's row goes with its lines (the history written to `history`);
    // then as commit().
    bool deleteRunAndCommit(pattern::HistoryWriter *history);

private:
    pattern::ItemBase &m_run;
    pattern::UnitOfWork m_work;
    std::optional<RunPageCache> m_cache;
};

// One row of a run (an invoice dunned, a membership charged) worked through as a unit of its own inside the run's:
// when it fails, what it wrote is rolled back, the errors it raised are taken back from the collection (their lines
// stay in the error log) and come back as its reasons, so that the run reports the row (in its result list, naming
// the member) and goes on with the next. True when the row stood; the reasons are empty then.
bool runRowOnItsOwn(pattern::DataContext &context, const std::function<void()> &row, QStringList *reasons);

// How every undo of a run begins and what it does with the run's bookings. A run locked as it is held is not undone,
// nor one the user may not undo (`allowed`, which reports its refusal, asked after the lock). Otherwise the undo's
// unit of work begins, and the lock is read as stored within it: a run list held open since before another user's
// later run (or bank file) still shows the run unlocked, and the undo reads the lock inside its own transaction, where
// no one can set it meanwhile. Where the run is locked as stored (or gone, or its row could not be read: reported) the
// undo writes nothing, and the run shows the stored lock without that counting as a change of it; otherwise the work
// keeps the run. Held for the whole undo.
class RunUndoWork
{
public:
    RunUndoWork(pattern::ItemBase &run, int lockColumn, const QString &routine, const std::function<bool()> &allowed);
    RunUndoWork(const RunUndoWork &) = delete;
    RunUndoWork &operator=(const RunUndoWork &) = delete;

    // Whether the undo may write: its work began and the run is not locked as stored.
    bool mayWrite() const { return m_mayWrite; }
    // Only while the undo may write.
    RunWork &work() { return *m_work; }
    // The bookings the run wrote (those whose `column` holds its ID) go, with what their going leaves to mend: the
    // keys they settled open again, the open amounts of their accounts as the journals then hold them, with what other
    // users booked since the run (journal::removeBookings). False when a statement failed (reported).
    bool removeBookings(const QString &column);

private:
    pattern::ItemBase &m_run;
    QString m_routine;
    std::optional<RunWork> m_work;
    bool m_mayWrite = false;
};

} // namespace tavoro
