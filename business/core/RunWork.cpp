/*
 * Carries a run's writes, and the undo of a run, through one unit of work. RunWork begins the
 * unit, enlarges the page cache and by default keeps the run; callers then save the run, write,
 * and end with commit() or deleteRunAndCommit(). RunUndoWork builds on RunWork and grants writing
 * only after the held lock, the permission and the stored lock have been checked in that order.
 * runRowOnItsOwn gives a single row its own unit and turns its errors into texts.
 */
#include "core/RunWork.h"

#include "dues/BookingRemoval.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "pattern/ItemBase.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace tavoro {

namespace {

bool lockedAsStored(const pattern::ItemBase &run, int lockColumn, clsDbLayer &layer, const QString &routine)
{
    const pattern::TableLayout &table = run.layout();
    const DBRecordsetPtr stored =
        layer.OpenNative(QStringLiteral("SELECT IFNULL(%1, 0) <> 0 FROM %2 WHERE ID = ?")
                             .arg(QString::fromLatin1(table.columns[size_t(lockColumn)].column), table.table),
                         {run.ID()}, table.itemClass, routine);
    // A failed query or a missing row counts as locked, so doubt stops the undo; a NULL lock
    // counts as unlocked.
    return !stored || stored->Eof() || stored->Value(0).toInt() != 0;
}

} // namespace

RunWork::RunWork(pattern::ItemBase &run, bool keep) : m_run(run), m_work(run.context())
{
    clsDbLayer *layer = run.context().DBLayer();
    if (!m_work.begun() || !layer)
        return;
    m_cache.emplace(*layer);
    if (keep)
        keepRun();
}

void RunWork::saveRun()
{
    if (m_run.Status() != pattern::StatusUnchanged)
        m_run.Apply(nullptr);
}

bool RunWork::commit()
{
    if (!m_work.commit())
        return false;
    // Only after a successful commit: dropped earlier, the lists could be read again before the
    // new rows stand.
    if (clsApplication *application = basAllgemein::currentApplication())
        application->ClearAdressenChilds();
    return true;
}

bool RunWork::deleteRunAndCommit(pattern::HistoryWriter *history)
{
    // After a failure the delete is skipped, but commit() still runs to end the unit.
    if (!m_work.failed()) {
        m_run.setStatus(pattern::StatusDeleted);
        m_run.Apply(history);
    }
    return commit();
}

bool runRowOnItsOwn(pattern::DataContext &context, const std::function<void()> &row, QStringList *reasons)
{
    clsErrors *errors = context.Errors();
    if (!errors)
        return false;
    const qint64 before = errors->Raised();
    pattern::UnitOfWork unit(context);
    if (!unit.begun())
        return false;
    row();
    if (!unit.failed())
        return unit.commit();
    unit.rollback();
    // The row's own entries are the last ones added since it began.
    const qint64 raised = errors->Raised() - before;
    // Items count from 1. With 5 entries and 2 raised, the loop reads 4 and 5; with none raised it
    // does not run. qMax keeps the start valid should more have been raised than are held.
    for (qint32 index = qMax(1, errors->Count() - qint32(raised) + 1); index <= errors->Count(); ++index) {
        const std::shared_ptr<clsError> error = errors->Item(index);
        if (!error)
            continue;
        const QString text =
            error->DescriptionFrontend.isEmpty() ? error->DescriptionOriginal : error->DescriptionFrontend;
        if (!text.isEmpty() && !reasons->contains(text))
            *reasons << text;
    }
    // Last, because the texts above are read from these entries.
    errors->Withdraw(before);
    return false;
}

RunUndoWork::RunUndoWork(pattern::ItemBase &run, int lockColumn, const QString &routine,
                         const std::function<bool()> &allowed)
    : m_run(run), m_routine(routine)
{
    clsDbLayer *layer = run.context().DBLayer();
    if (run.get(lockColumn).toBool() || !layer || !allowed())
        return;
    m_work.emplace(run, false);
    if (!m_work->begun())
        return;
    // Locked meanwhile by another user's later run or bank file: what followed builds on this run. The lock shown
    // stays; only the transaction goes.
    if (lockedAsStored(run, lockColumn, *layer, routine)) {
        // Read before let(), which may mark the run as changed.
        const bool unchanged = run.Status() == pattern::StatusUnchanged;
        run.let(lockColumn, true);
        if (unchanged) {
            run.SetOldValues();
            run.setStatus(pattern::StatusUnchanged);
        }
        return;
    }
    m_work->keepRun();
    m_mayWrite = true;
}

bool RunUndoWork::removeBookings(const QString &column)
{
    return m_mayWrite && journal::removeBookings(m_run.context(), column + QStringLiteral(" = ?"), {m_run.ID()},
                                                 m_run.layout().itemClass, m_routine);
}

} // namespace tavoro
