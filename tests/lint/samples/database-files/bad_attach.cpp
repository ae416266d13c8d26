// A second file joined by name, which SQLite makes where none lies.
#include "dblayer/clsDbLayer.h"

bool join(clsDbLayer &layer, const QString &path)
{
    return layer.ExecuteSQL(QStringLiteral("ATTACH DATABASE ? AS partner"), {path});
}
