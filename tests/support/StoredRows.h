#pragma once
// What the program stored, read back from the database file by SQLite's own shell: a check that goes neither
// through the program's database layer nor through its connection. The file's text columns are declared with the
// program's German collation, which the shell does not know: a statement that compares texts names the plain one
// (`WHERE ART = 'A' COLLATE BINARY`).

#include <gtest/gtest.h>
#include <QProcess>
#include <QString>
#include <string>

// The rows the statement returns, one a line, each with its columns joined by "|" as the shell writes them (NULL as
// an empty text). A shell that cannot be run or refuses the statement fails the test and returns nothing.
inline std::string storedRows(const QString &databaseFile, const QString &sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-batch"),
                                            QStringLiteral("-noheader"), QStringLiteral("-list"), databaseFile, sql});
    const bool ran = shell.waitForFinished(30000);
    const QString refused = QString::fromUtf8(shell.readAllStandardError()).trimmed();
    EXPECT_TRUE(ran && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 && refused.isEmpty())
        << "sqlite3 " << databaseFile.toStdString() << " \"" << sql.toStdString() << "\": " << refused.toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed().toStdString();
}
