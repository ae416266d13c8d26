#include "core/AddressNameOrder.h"

#include "core/NumberLists.h"
#include "core/ReadNumber.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <QHash>

namespace tavoro {

namespace {

const QString nameOrder = QStringLiteral(" ORDER BY A.NAME1, A.VORNAME, A.rowid");

// The place of each address read (by its rowid) in the order of the names. A run over a part of the club has SQLite
// sort its own addresses, each sought by its rowid; a run over more than a fifth of it reads the place of every
// address from the index of the names alone, which costs about a fifth of sorting as many.
bool readPlaces(clsDbLayer &layer, const std::vector<qint64> &addressRows, const QString &objekt,
                const QString &routine, QHash<qint64, qint32> &places)
{
    const auto place = [&places](const DBRow &row) {
        places.insert(row.integer(0), qint32(places.size()));
        return true;
    };
    // Judged by the rows, which a run holds a few of per address at most.
    const std::optional<qint64> highest =
        readNumber(layer, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM ADRESSEN"), {}, objekt, routine);
    if (!highest)
        return false;
    if (qint64(addressRows.size()) * 5 > *highest)
        return layer.ReadRowsNative(QStringLiteral("SELECT A.rowid FROM ADRESSEN AS A") + nameOrder, {}, objekt,
                                    routine, place);
    std::vector<qint64> own = addressRows;
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    places.reserve(qsizetype(own.size()));
    // The list outside, in the order stored.
    return layer.ReadRowsNative(
        QStringLiteral("SELECT A.rowid FROM json_each(?) AS J CROSS JOIN ADRESSEN AS A ON A.rowid = J.value") +
            nameOrder,
        {jsonNumberArray(own)}, objekt, routine, place);
}

} // namespace

bool rowsInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                     const std::vector<qint64> &addressRows, std::vector<size_t> &positions)
{
    QHash<qint64, qint32> places;
    if (!readPlaces(layer, addressRows, objekt, routine, places))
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
