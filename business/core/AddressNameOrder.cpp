#include "core/AddressNameOrder.h"

#include "core/NumberLists.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <QHash>

namespace tavoro {

namespace {

// The place of each address read (by its rowid) in the order of the names.
bool readPlaces(clsDbLayer &layer, const std::vector<qint64> &addressRows, NameOrderRead read, const QString &objekt,
                const QString &routine, QHash<qint64, qint32> &places)
{
    const QString order = QStringLiteral(" ORDER BY A.NAME1, A.VORNAME, A.rowid");
    const auto place = [&places](const DBRow &row) {
        places.insert(row.integer(0), qint32(places.size()));
        return true;
    };
    if (read == NameOrderRead::wholeClub)
        return layer.ReadRowsNative(QStringLiteral("SELECT A.rowid FROM ADRESSEN AS A") + order, {}, objekt, routine,
                                    place);
    std::vector<qint64> own = addressRows;
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    places.reserve(qsizetype(own.size()));
    // The list outside, each of its addresses sought by its rowid, in the order stored.
    return layer.ReadRowsNative(
        QStringLiteral("SELECT A.rowid FROM json_each(?) AS J CROSS JOIN ADRESSEN AS A ON A.rowid = J.value") + order,
        {jsonNumberArray(own)}, objekt, routine, place);
}

} // namespace

bool rowsInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                     const std::vector<qint64> &addressRows, NameOrderRead read, std::vector<size_t> &positions)
{
    QHash<qint64, qint32> places;
    if (!readPlaces(layer, addressRows, read, objekt, routine, places))
        return false;
    std::vector<qint32> placeOf;
    placeOf.reserve(addressRows.size());
    for (const qint64 addressRow : addressRows)
        placeOf.push_back(places.value(addressRow, std::numeric_limits<qint32>::max()));
    positions.resize(addressRows.size());
    std::iota(positions.begin(), positions.end(), size_t(0));
    std::stable_sort(positions.begin(), positions.end(),
                     [&placeOf](size_t a, size_t b) { return placeOf[a] < placeOf[b]; });
    return true;
}

} // namespace tavoro
