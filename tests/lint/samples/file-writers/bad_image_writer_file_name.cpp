// A picture's writer given the path after it was made.
#include <QImage>
#include <QImageWriter>

bool writeSignature(QImageWriter &writer, const QImage &signature, const QString &path)
{
    writer.setFileName(path);
    return writer.write(signature);
}
