// A write in a raw string over several lines.
#include <QString>

const QString statement = QStringLiteral(R"sql(
    update %1
       set NAME1 = ?
     where ID = ?)sql");
