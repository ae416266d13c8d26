#pragma once
// The sqlite3 command-line shell on the program's database files: as an independent reader of what the program
// stored, and as another program that holds a file while the program works (a read, or a write that shuts readers
// out), until the test lets it go. The shell knows none of the program's functions and collations, so the statements
// given to it use plain SQL only.

#include "TimeBounds.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace sqliteshell {

// The rows the statement gives, as the shell prints them: the columns of a row joined by "|". Empty, with a failure
// of the test, when the shell could not run or refused the statement.
inline QStringList rows(const QString &file, const QString &sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), file, sql});
    if (!shell.waitForFinished(testtime::bound(30000)) || shell.exitStatus() != QProcess::NormalExit ||
        shell.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 " << sql.toStdString() << ": " << shell.readAllStandardError().toStdString();
        return {};
    }
    QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The one value the statement gives.
inline QString value(const QString &file, const QString &sql)
{
    const QStringList found = rows(file, sql);
    return found.size() == 1 ? found.front() : QString();
}

// Another program with the file open in a transaction of its own, from the constructor until release() (or the end
// of the scope): a read (`BEGIN`) holds it against writers committing, `BEGIN EXCLUSIVE` against readers as well.
class Holder
{
public:
    Holder(const QString &file, const QString &begin = QStringLiteral("BEGIN"))
    {
        m_shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), file});
        if (!m_shell.waitForStarted(testtime::bound(30000))) {
            ADD_FAILURE() << "sqlite3 could not be started";
            return;
        }
        // The shell answers once its transaction has read the file, and holds it from then on.
        m_shell.write((begin + QStringLiteral("; SELECT 'gehalten' WHERE (SELECT count(*) FROM sqlite_master) >= 0;\n"))
                          .toUtf8());
        QByteArray answer;
        while (!answer.contains("gehalten") && m_shell.waitForReadyRead(testtime::bound(30000)))
            answer += m_shell.readAllStandardOutput();
        m_held = answer.contains("gehalten");
        if (!m_held)
            ADD_FAILURE() << "sqlite3 holds nothing: " << m_shell.readAllStandardError().toStdString();
    }
    ~Holder() { release(); }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;

    bool held() const { return m_held; }
    // Lets the file go by itself `milliseconds` from now, while the test waits for it, making the file `letGo` (in the
    // test's own folder) just before: while `letGo` is missing the file is held, and whoever got the file found
    // `letGo` made. (Made after, a waiter given the file could finish before the shell made it.)
    void letGoAfter(int milliseconds, const QString &letGo)
    {
        m_shell.write(QStringLiteral(".shell sleep %1\n.shell touch '%2'\nROLLBACK;\n.quit\n")
                          .arg(milliseconds / 1000.0, 0, 'f', 3)
                          .arg(letGo)
                          .toUtf8());
        m_shell.closeWriteChannel();
        // Written before the shell reads on: the test's next statement may keep this process from running.
        m_shell.waitForBytesWritten(testtime::bound(30000));
    }
    // Ends the shell's transaction and the shell.
    void release()
    {
        if (m_shell.state() == QProcess::NotRunning)
            return;
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(testtime::bound(30000)))
            m_shell.kill();
        m_held = false;
    }

private:
    QProcess m_shell;
    bool m_held = false;
};

} // namespace sqliteshell
