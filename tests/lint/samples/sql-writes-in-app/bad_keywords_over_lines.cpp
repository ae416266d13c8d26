// A write statement whose words stand on lines of their own, the line end written as an escape.
#include <QString>

const QString statement = QStringLiteral("DELETE\nFROM LAEUFE\nWHERE ID = ?");
