// A file removed by its path, checked before: a folder on the way swapped for a link meanwhile takes the removal.
#include <QFile>

bool removed(const QString &path)
{
    QFile file(path);
    return QFile::remove(path) || file.remove();
}
