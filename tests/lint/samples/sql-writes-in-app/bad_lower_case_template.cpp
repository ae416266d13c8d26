// A write in lower case on a table named by a template.
#include "dblayer/clsDbLayer.h"

bool rename(clsDbLayer &layer, const QString &table, const QString &name, qint32 id)
{
    return layer.OpenRecordset(QStringLiteral("update %1 set NAME1 = ? where ID = ?").arg(table), {name, id}) !=
           nullptr;
}
