// A process that removes, copies or makes files by their paths.
#include <QProcess>

void run(const QString &folder)
{
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), folder});
    QProcess copy;
    copy.start(QStringLiteral("/bin/cp"), {folder, folder + QStringLiteral(".alt")});
    QProcess::startDetached(QStringLiteral("mkdir"), {folder});
}
