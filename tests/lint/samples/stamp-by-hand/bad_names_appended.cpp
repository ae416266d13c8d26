// The stamp's columns appended to the column names of an INSERT built at run time.
#include <QStringList>

QString insertCopy(const QString &table, const QStringList &carried)
{
    QStringList names{QStringLiteral("ID")};
    names << carried;
    names << QStringLiteral("LUSER") << QStringLiteral("LAENDERUNG");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(", "));
}
