#include "core/BulkRun.h"

#include "dblayer/DBTransaction.h"
#include "pattern/DataContext.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsHISTORY.h"

#include <limits>

namespace tavoro {

qint32 finishBulkRun(clsApplication &root, DBTransaction &transaction, const QString &table, const QString &field,
                     const QString &what, const QString &result, qint64 changed)
{
    clsHISTORY log;
    log.setParent(&root);
    const pattern::ErrorScope judged(root.context());
    const auto entry = log.Add(pattern::StatusNew, table, field, what, result, root.DBUsername());
    if (!entry || judged.failed() || !transaction.commit())
        return 0;
    return qint32(qMin<qint64>(changed, std::numeric_limits<qint32>::max()));
}

} // namespace tavoro
