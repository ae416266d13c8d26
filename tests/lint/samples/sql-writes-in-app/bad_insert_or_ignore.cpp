// A write that names what SQLite does on a conflict, in lower case.
#include <QString>

const QString statement = QStringLiteral("insert or ignore into ADRESSEN_RECENT (ID, ADR_INR) values (?, ?)");
