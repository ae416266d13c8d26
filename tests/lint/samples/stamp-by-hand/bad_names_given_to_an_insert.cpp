// The stamp's column named in the list of columns given to an insert built at run time.
#include <QStringList>
#include <QVariantList>

bool insertRows(const QString &table, const QStringList &columns, const QVariantList &values);

bool addToRecent(qint32 id, const QString &user)
{
    return insertRows(QStringLiteral("ADRESSEN_RECENT"), {QStringLiteral("ID"), QStringLiteral("LUSER")}, {id, user});
}
