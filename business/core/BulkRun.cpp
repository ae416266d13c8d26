/*
 * Closes a bulk run by writing its history entry before the commit, so that entry and changes
 * stand or fall together.
 */
#include "core/BulkRun.h"

#include "pattern/UnitOfWork.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsHISTORY.h"

#include <limits>

namespace tavoro {

bool writeBulkRunEntry(clsApplication &root, const QString &table, const QString &field, const QString &what,
                       const QString &result)
{
    clsHISTORY log;
    log.setParent(&root);
    // Opened before Add, so an error raised there counts even when an entry is returned.
    const pattern::ErrorScope judged(root.context());
    const auto entry = log.Add(pattern::StatusNew, table, field, what, result, root.DBUsername());
    return entry && !judged.failed();
}

qint32 finishBulkRun(clsApplication &root, pattern::UnitOfWork &work, const QString &table, const QString &field,
                     const QString &what, const QString &result, qint64 changed)
{
    if (!writeBulkRunEntry(root, table, field, what, result)) {
        work.rollback();
        return 0;
    }
    if (!work.commit())
        return 0;
    // Capped, not wrapped: 3000000000 rows return 2147483647 rather than a negative count.
    return qint32(qMin<qint64>(changed, std::numeric_limits<qint32>::max()));
}

} // namespace tavoro
