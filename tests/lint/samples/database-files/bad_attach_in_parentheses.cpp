// A second file joined by a name given as an expression in parentheses.
#include "dblayer/clsDbLayer.h"

bool join(clsDbLayer &layer, const QString &path)
{
    return layer.ExecuteSQL(QStringLiteral("ATTACH (?) AS jahr"), {path});
}
