#pragma once
// What the program stored, read back from the database file by SQLite's own shell (SqliteShell.h): a check that goes
// neither through the program's database layer nor through its connection. The file's text columns are declared
// with the program's German collation, which the shell does not know: a statement that compares texts names the
// plain one (`WHERE ART = 'A' COLLATE BINARY`).

#include "SqliteShell.h"

#include <QString>
#include <string>

// The rows the statement returns, one a line, each with its columns joined by "|" as the shell writes them (NULL as
// an empty text), as one text that compares directly with the expected one. A shell that cannot be run or refuses
// the statement fails the test and returns nothing.
inline std::string storedRows(const QString &databaseFile, const QString &sql)
{
    return sqliteshell::rows(databaseFile, sql).join(QLatin1Char('\n')).trimmed().toStdString();
}
