// The stamp's column given to a template of the statement.
#include <QString>

QString statement()
{
    return QStringLiteral("UPDATE ADRESSEN SET NAME1 = ?, %1 = ? WHERE ID = ?").arg("LUSER");
}
