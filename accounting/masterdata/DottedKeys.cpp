#include "fibu/masterdata/DottedKeys.h"

#include "dblayer/DBTransaction.h"
#include "dblayer/clsDbLayer.h"

namespace fibu {

QString nextChildKey(clsDbLayer *layer, const QString &table, const QString &parentKey, qint32 parentId,
                     const QString &objekt)
{
    const QString routine = QStringLiteral("GetNextKey (Get)");
    if (!layer)
        return parentKey;
    DBTransaction transaction(layer, objekt, routine);
    if (!transaction.begun())
        return parentKey;
    // The table name comes from the library's own classes only, never from input.
    if (!layer->ExecuteNative(QStringLiteral("UPDATE %1 SET KEYZAEHLER = MAX(COALESCE(KEYZAEHLER, 0), 0) + 1 "
                                             "WHERE ID = ?")
                                  .arg(table),
                              {parentId}, objekt, routine))
        return parentKey;
    const DBRecordsetPtr counter = layer->OpenRecordset(QStringLiteral("SELECT KEYZAEHLER FROM %1 WHERE ID = ?").arg(table),
                                                        {parentId}, objekt, routine);
    if (!counter)
        return parentKey;
    const qint32 number = counter->RecordCount() > 0 ? counter->Value(0).toInt() : 1;
    if (!transaction.commit())
        return parentKey;
    return parentKey + QLatin1Char('.') + QString::number(number);
}

QString parentKeyOf(const QString &key)
{
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : key.left(dot);
}

} // namespace fibu
