// A copy of a named schema made by SQLite at a name beside the database layer.
#include "dblayer/clsDbLayer.h"

bool copyTo(clsDbLayer &layer, const QString &path)
{
    return layer.ExecuteSQL(QStringLiteral("VACUUM main INTO ?"), {path});
}
