// A picture's reader given the path, which it opens itself.
#include <QImage>
#include <QImageReader>

QImage picked(const QString &file)
{
    QImageReader reader(file);
    return reader.read();
}
