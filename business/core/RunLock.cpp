#include "core/RunLock.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "pattern/ItemBase.h"

namespace tavoro {

bool lockedAsStored(const pattern::ItemBase &run, int lockColumn, clsDbLayer &layer, const QString &routine)
{
    const pattern::TableLayout &table = run.layout();
    const DBRecordsetPtr stored =
        layer.OpenNative(QStringLiteral("SELECT IFNULL(%1, 0) <> 0 FROM %2 WHERE ID = ?")
                             .arg(QString::fromLatin1(table.columns[size_t(lockColumn)].column), table.table),
                         {run.ID()}, table.itemClass, routine);
    return !stored || stored->Eof() || stored->Value(0).toInt() != 0;
}

} // namespace tavoro
