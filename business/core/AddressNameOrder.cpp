#include "core/AddressNameOrder.h"

#include "core/NumberLists.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"

namespace tavoro {

namespace {

const QString nameOrder = QStringLiteral(" ORDER BY A.NAME1, A.VORNAME, A.rowid");

bool readPlaces(clsDbLayer &layer, const QString &statement, const QVariantList &values, const QString &objekt,
                const QString &routine, QHash<qint64, qint32> &places)
{
    places.clear();
    return layer.ReadRowsNative(statement + nameOrder, values, objekt, routine, [&places](const DBRow &row) {
        places.insert(row.integer(0), qint32(places.size()));
        return true;
    });
}

} // namespace

bool addressPlacesInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                              QHash<qint64, qint32> &places)
{
    return readPlaces(layer, QStringLiteral("SELECT A.rowid FROM ADRESSEN AS A"), {}, objekt, routine, places);
}

bool addressPlacesInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                              const std::vector<qint64> &addressRows, QHash<qint64, qint32> &places)
{
    places.reserve(qsizetype(addressRows.size()));
    // The list outside, each of its rows sought by its rowid.
    return readPlaces(layer,
                      QStringLiteral("SELECT A.rowid FROM json_each(?) AS J CROSS JOIN ADRESSEN AS A ON A.rowid = "
                                     "J.value"),
                      {jsonNumberArray(addressRows)}, objekt, routine, places);
}

} // namespace tavoro
