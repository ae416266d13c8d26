#pragma once
// What the program stored, read back from the database file by Python's own SQLite module: a check that goes
// neither through the program's database layer nor through its connection. The file's text columns are declared
// with the program's German collation, which the reader stands in for by a plain comparison of the texts (the
// checks compare values, not orders).

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <string>

// The rows the statement returns, one a line, each with its columns joined by "|" as Python writes them (NULL as
// an empty text). A reader that cannot be run or refuses the statement fails the test and returns nothing.
inline std::string storedRows(const QString &databaseFile, const QString &sql)
{
    static const char *reader = R"(import sqlite3, sys
db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)
db.create_collation('JET_DE', lambda a, b: (a > b) - (a < b))
for row in db.execute(sys.argv[2]):
    print('|'.join('' if v is None else str(v) for v in row))
)";
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    python.setProcessEnvironment(environment);
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(reader), databaseFile, sql});
    const bool ran = python.waitForFinished(30000);
    const QString refused = QString::fromUtf8(python.readAllStandardError()).trimmed();
    EXPECT_TRUE(ran && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0 && refused.isEmpty())
        << databaseFile.toStdString() << " \"" << sql.toStdString() << "\": " << refused.toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString();
}
