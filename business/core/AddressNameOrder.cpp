#include "core/AddressNameOrder.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"

namespace tavoro {

bool addressPlacesInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                              QHash<qint64, qint32> &places)
{
    places.clear();
    return layer.ReadRowsNative(QStringLiteral("SELECT rowid FROM ADRESSEN ORDER BY NAME1, VORNAME, rowid"), {}, objekt,
                                routine, [&places](const DBRow &row) {
                                    places.insert(row.integer(0), qint32(places.size()));
                                    return true;
                                });
}

} // namespace tavoro
