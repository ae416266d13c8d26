// A picture's format read from a device the one reader opened, the formats Qt knows, and a reader's own format.
#include <QBuffer>
#include <QImageReader>

bool isPicture(QBuffer &read)
{
    return !QImageReader::imageFormat(&read).isEmpty() && !QImageReader::supportedImageFormats().isEmpty();
}

QByteArray formatOf(QImageReader &reader)
{
    return reader.format();
}
