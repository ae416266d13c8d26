// A club's export folder made by a process running mkdir.
#include <QProcess>

void makeExports(QProcess &process, const QString &club)
{
    process.start(QStringLiteral("mkdir"), {QStringLiteral("-p"), club + QStringLiteral("/EXPORT")});
}
