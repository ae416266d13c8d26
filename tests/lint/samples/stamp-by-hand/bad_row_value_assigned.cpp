// The stamp's column set in a row by its name through the row's index.
#include <QDateTime>
#include <QVariantMap>

void stamp(QVariantMap &row, const QDateTime &now)
{
    row[QStringLiteral("LAENDERUNG")] = now;
}
