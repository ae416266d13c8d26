// A picture's writer given the path, which it opens itself.
#include <QImage>
#include <QImageWriter>

bool writeSignature(const QImage &signature, const QString &path)
{
    QImageWriter writer(path, "PNG");
    return writer.write(signature);
}
