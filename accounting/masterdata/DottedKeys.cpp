/*
 * Derives a parent key: "1.2.3" gives "1.2", "1" gives an empty string.
 */
#include "fibu/masterdata/DottedKeys.h"

namespace fibu {

QString parentKeyOf(const QString &key)
{
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : key.left(dot);
}

} // namespace fibu
