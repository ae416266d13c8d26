// An address changed by hand without its stamp: a window holding the row as it was saves over it.
#include <QString>

QString moveStatement()
{
    return QStringLiteral("UPDATE ADRESSEN SET STRASSE = ?, PLZ = ?, ORT = ? WHERE ADR_INR = ?");
}
