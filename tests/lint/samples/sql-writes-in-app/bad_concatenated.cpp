// A write whose table is put between two literals.
#include <QString>

QString statement(const QString &table)
{
    return QStringLiteral("update ") + table + QStringLiteral(" set NAME1 = ? where ID = ?");
}
