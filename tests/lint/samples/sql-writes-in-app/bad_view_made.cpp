// A screen that makes a view of its selection in the club's database.
#include "dblayer/clsDbLayer.h"

bool keepSelection(clsDbLayer &layer, const QString &select)
{
    return layer.View_Create(QStringLiteral("AUSWAHL_AKTUELL"), select);
}
