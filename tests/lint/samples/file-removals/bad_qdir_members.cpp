// A folder's entries removed by their paths, through whatever lies on the way now.
#include <QDir>

bool removed(const QString &folder)
{
    QDir dir(folder);
    return dir.remove(QStringLiteral("brief.txd")) && dir.rmdir(QStringLiteral("leer")) &&
           dir.rmpath(QStringLiteral("a/b"));
}
