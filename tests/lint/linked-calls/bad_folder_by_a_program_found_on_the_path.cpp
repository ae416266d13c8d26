// finds: QProcess::startDetached
#include <QProcess>
#include <QStandardPaths>

// True means that the process was started; nothing waits for mkdir or reads its exit code.
bool makeFolderByTheSystem(const QString &folder)
{
    return QProcess::startDetached(QStandardPaths::findExecutable(QStringLiteral("mkdir")),
                                   {QStringLiteral("-p"), folder});
}
