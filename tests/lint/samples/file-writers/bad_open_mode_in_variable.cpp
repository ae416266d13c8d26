// A file opened with its mode in a variable, which may be a writing one.
#include <QFile>

bool openIt(const QString &path, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(mode);
}
