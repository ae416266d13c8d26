#pragma once
// What an independent reader finds in a database file the program wrote: the sqlite3 command-line shell, opened
// read-only on the file, for the tests that hold the program's stored rows against it. Its answer is the shell's
// output with fields separated by "|" and rows by line breaks, or the shell's complaint.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString sqliteShell(const QString &file, const QString &sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-readonly"), QStringLiteral("-batch"), QStringLiteral("-noheader"), file, sql});
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return QStringLiteral("sqlite3: ") + QString::fromUtf8(shell.readAllStandardError()).trimmed();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}
