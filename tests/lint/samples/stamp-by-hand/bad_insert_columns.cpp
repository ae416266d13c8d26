// The stamp's columns named in the column list of an INSERT.
#include "dblayer/clsDbLayer.h"
#include <QDateTime>

bool addToRecent(clsDbLayer &layer, qint32 id, qint32 member, const QString &user, const QDateTime &time)
{
    return layer.ExecuteSQL(QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER, LUSER, LAENDERUNG) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {id, member, user, user, time});
}
