// Tables that keep no stamp written by hand, an update whose set is made at run time, a new row with its columns, and
// the stamp's number compared or read: no stamp left out or written by hand.
#include "tavoro/members/clsADRESSENItem.h"

const char *const counter = "UPDATE SATZZAEHLER SET WERT = WERT + 1 WHERE TABELLE = ?";
const char *const parameter = "UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'";
const char *const newRow = "INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (?, ?, ?, ?)";

QString stamped(const QString &set)
{
    return QStringLiteral("UPDATE ADRESSEN SET %1 WHERE ID = ?").arg(set);
}

bool changedByHand(int column)
{
    return column != clsADRESSENItem::Col_LAENDERUNG && column != clsADRESSENItem::Col_LUSER;
}

const QStringList readColumns{QStringLiteral("ID"), QStringLiteral("LAENDERUNG")};

QString readStatement()
{
    return QStringLiteral("SELECT %1 FROM ADRESSEN").arg(readColumns.join(u','));
}
