#pragma once
// One whole number that a statement gives (a count, the highest key or rowid), read through the layer, which
// reports a statement that fails.

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"

#include <optional>
#include <QString>
#include <QVariantList>

namespace tavoro {

// The first column of the statement's first row; nothing when it gives no row or could not be read (reported under
// `objekt` and `routine`).
inline std::optional<qint64> readNumber(clsDbLayer &layer, const QString &sql, const QVariantList &values,
                                        const QString &objekt, const QString &routine)
{
    std::optional<qint64> read;
    if (!layer.ReadRowsNative(sql, values, objekt, routine, [&read](const DBRow &row) {
            read = row.integer(0);
            return false;
        }))
        return std::nullopt;
    return read;
}

} // namespace tavoro
