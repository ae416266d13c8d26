// A picture saved at a path, which Qt opens for writing through a link there.
#include <QDir>
#include <QImage>

bool keepLogo(const QImage &logo, const QString &folder)
{
    QImage scaled = logo.scaledToWidth(200);
    return scaled.save(QDir(folder).filePath(QStringLiteral("logo.png")), "PNG");
}
