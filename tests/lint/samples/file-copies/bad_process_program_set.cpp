// A backup copied by a process whose program is set apart from its start.
#include <QProcess>

void copyBackup(QProcess &process, const QString &from, const QString &to)
{
    const QString tool = QStringLiteral("cp");
    process.setProgram(tool);
    process.setArguments({QStringLiteral("-a"), from, to});
    process.start();
}
