// finds: QProcess::execute
#include <QProcess>
#include <QStandardPaths>

// Qt reports a failed start or crash as a negative number, hence false.
bool copyByTheSystem(const QString &from, const QString &to)
{
    return QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("cp")), {from, to}) == 0;
}
