// finds: QImage::QImage; QPixmap::load; QImageReader::QImageReader
#include <QImage>
#include <QImageReader>
#include <QPixmap>

// The path is read by constructor and by load; logo changes only if the first picture was decoded.
bool seenTwice(const QString &path, QPixmap &logo)
{
    const QImage first(path);
    QImageReader reader(path);
    return !first.isNull() && logo.load(path) && reader.canRead();
}
