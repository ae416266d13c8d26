// A screen that takes a member number from the club's counter itself.
#include "dblayer/clsDbLayer.h"

bool reserve(clsDbLayer &layer, const QString &number)
{
    return layer.TakeNr(QStringLiteral("ADRESSEN"), QStringLiteral("MITGL_NR"), number, QStringLiteral("fPerson"),
                        QStringLiteral("cmdNummer_Click"));
}
