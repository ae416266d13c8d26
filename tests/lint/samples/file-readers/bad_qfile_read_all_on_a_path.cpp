// A file made on a path and read whole.
#include <QFile>

QByteArray read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return file.readAll();
}
