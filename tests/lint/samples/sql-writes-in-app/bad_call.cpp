// The database layer's write call made by a screen.
#include "dblayer/clsDbLayer.h"

void forget(clsDbLayer *layer, const QString &sql)
{
    layer->ExecuteSQL(sql);
}
