// finds: QProcess::start; QProcess::QProcess
#include <QProcess>

// A shell runs cp; true needs it to end within 60000 ms with exit code 0.
bool copyThroughTheShell(const QString &from, const QString &to)
{
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cp -a '%1' '%2'").arg(from, to)});
    return shell.waitForFinished(60000) && shell.exitCode() == 0;
}
