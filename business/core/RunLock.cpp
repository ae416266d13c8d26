#include "core/RunLock.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "pattern/ItemBase.h"

namespace tavoro {

namespace {

bool lockedAsStored(const pattern::ItemBase &run, int lockColumn, clsDbLayer &layer, const QString &routine)
{
    const pattern::TableLayout &table = run.layout();
    const DBRecordsetPtr stored =
        layer.OpenNative(QStringLiteral("SELECT IFNULL(%1, 0) <> 0 FROM %2 WHERE ID = ?")
                             .arg(QString::fromLatin1(table.columns[size_t(lockColumn)].column), table.table),
                         {run.ID()}, table.itemClass, routine);
    return !stored || stored->Eof() || stored->Value(0).toInt() != 0;
}

} // namespace

RunUndo::RunUndo(pattern::ItemBase &run, int lockColumn, clsDbLayer &layer, const QString &routine)
    : m_work(run.context())
{
    if (!m_work.begun())
        return;
    m_cache.emplace(layer);
    // Locked meanwhile by another user's later run or bank file: what followed builds on this run. The lock shown
    // stays; only the transaction goes.
    if (lockedAsStored(run, lockColumn, layer, routine)) {
        const bool unchanged = run.Status() == pattern::StatusUnchanged;
        run.let(lockColumn, true);
        if (unchanged) {
            run.SetOldValues();
            run.setStatus(pattern::StatusUnchanged);
        }
        return;
    }
    m_work.keep(run);
    m_mayWrite = true;
}

} // namespace tavoro
