// The stamp assigned in a raw string.
#include <QString>

const QString statement = QStringLiteral(R"sql(
    UPDATE %1
       SET NAME1 = ?,
           LUSER = ?
     WHERE ID = ?)sql");
