// A second file joined by a statement split over lines and literals.
#include "dblayer/clsDbLayer.h"

bool join(clsDbLayer &layer, const QString &path, const QString &schema)
{
    return layer.ExecuteSQL(QStringLiteral("ATTACH\nDATABASE ?\n") + QStringLiteral("AS ") + schema, {path});
}
