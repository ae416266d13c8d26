// A folder removed by its path: a link at it, or on its way, is followed, and its target emptied.
#include <QDir>

bool removed(const QString &folder)
{
    return QDir(folder).removeRecursively();
}
