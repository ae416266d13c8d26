#pragma once
// What the program stored, read back by SQLite's own shell from the database file: a check that goes neither
// through the program's database layer nor through its connection.

#include <gtest/gtest.h>
#include <QProcess>
#include <QString>
#include <QStringList>

// The rows the statement returns, each with its columns joined by "|". A shell that cannot be run or refuses the
// statement fails the test and returns no rows.
inline QStringList sqliteShellRows(const QString &databaseFile, const QString &sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-batch"),
                                            QStringLiteral("-noheader"), QStringLiteral("-list"), databaseFile, sql});
    const bool ran = shell.waitForFinished(30000);
    const QString refused = QString::fromUtf8(shell.readAllStandardError()).trimmed();
    EXPECT_TRUE(ran && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 && refused.isEmpty())
        << "sqlite3 " << databaseFile.toStdString() << " \"" << sql.toStdString() << "\": " << refused.toStdString();
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
