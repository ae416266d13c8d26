// A picture's reader on a device, and an icon of the program's own resources.
#include <QIcon>
#include <QImageReader>
#include <QIODevice>
#include <QPixmap>

QImage picked(QIODevice &device)
{
    QImageReader reader;
    reader.setDevice(&device);
    QIcon icon;
    icon.addFile(QStringLiteral(":/bilder/verein.png"), QSize(32, 32));
    icon.addPixmap(QPixmap::fromImage(reader.read()));
    return reader.read();
}
