// A literal that opens with the stamp's assignment, joined to the statement before it.
#include <QString>

const QString statement =
    QStringLiteral("UPDATE ADRESSEN SET NAME1 = ?, ") + QStringLiteral("LAENDERUNG = ? WHERE ID = ?");
