// The columns of a new row kept in a list with the stamps and put into the statement as (%1).
#include <QStringList>

const QStringList copiedColumns{QStringLiteral("ID"), QStringLiteral("NAME1"), QStringLiteral("LUSER"),
                                QStringLiteral("LAENDERUNG")};

QString copyStatement()
{
    return QStringLiteral("INSERT INTO ADRESSEN (%1) SELECT %1 FROM ALT.ADRESSEN").arg(copiedColumns.join(u','));
}
