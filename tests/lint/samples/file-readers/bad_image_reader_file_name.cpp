// A picture's reader given the path after it was made.
#include <QImage>
#include <QImageReader>

QImage picked(const QString &file)
{
    QImageReader reader;
    reader.setFileName(file);
    return reader.read();
}
