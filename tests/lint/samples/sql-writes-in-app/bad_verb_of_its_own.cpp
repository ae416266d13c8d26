// The verb of a write kept in a literal of its own and put into the statement at run time.
#include <QString>

QString emptyTheList(bool all)
{
    const QString verb = QStringLiteral("DELETE FROM");
    return QStringLiteral("%1 SELEKTIONEN_POS WHERE %2")
        .arg(verb, all ? QStringLiteral("1=1") : QStringLiteral("ID=?"));
}
