// A file opened for reading by its own open: a pipe there waits, a device never ends.
#include <QFile>

QByteArray read(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
