// A second file joined by a name put into the statement as a quoted template, its quotes escaped in the literal.
#include "dblayer/clsDbLayer.h"

bool join(clsDbLayer &layer, const QString &path)
{
    return layer.ExecuteSQL(QStringLiteral("ATTACH DATABASE \"%1\" AS jahr").arg(path));
}
