// The stamp assigned in a SET clause whose words stand on lines of their own.
#include <QString>

const QString statement = QStringLiteral("UPDATE ADRESSEN\nSET\nNAME1 = ?,\n\"LUSER\"\n= ? WHERE ID = ?");
