// A write on a table whose name is quoted, the quotes escaped in the literal.
#include <QString>

const QString statement = QStringLiteral("update \"ADRESSEN\" set NAME1 = ? where ID = ?");
