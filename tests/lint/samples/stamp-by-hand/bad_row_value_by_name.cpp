// The stamp's column put into a row by its name, which a statement then writes.
#include <QVariantMap>

bool insertRow(const QString &table, const QVariantMap &row);

bool addToRecent(qint32 id, const QString &user)
{
    QVariantMap row;
    row.insert(QStringLiteral("ID"), id);
    row.insert("LUSER", user);
    return insertRow(QStringLiteral("ADRESSEN_RECENT"), row);
}
