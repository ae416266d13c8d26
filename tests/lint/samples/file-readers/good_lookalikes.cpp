// The one reader, Qt's resources, the platform's own settings, pictures made from data or of a size, devices that
// are no files, and a lock file made without following a link are allowed.
#include "platform/ReadFiles.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryFile>

#include <fcntl.h>

QByteArray read(const QString &path, const QByteArray &data)
{
    QByteArray content;
    platform::readWholeFile(path, {1024, "eine Probe"}, content);
    QFile picture;
    platform::openForReading(picture, path, {1024, "ein Bild"});
    QImageReader reader(&picture);
    QFile chart(QStringLiteral(":/kontenrahmen/skr42.txt"));
    chart.open(QIODevice::ReadOnly);
    QSettings options(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"));
    const QImage blank(QSize(10, 10), QImage::Format_ARGB32);
    const QImage sheet(100, 50, QImage::Format_RGB32);
    const QImage decoded = QImage::fromData(data);
    const QIcon icon(QPixmap(16, 16));
    const QPixmap logo(QStringLiteral(":/bilder/logo.png"));
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    QTemporaryFile temporary;
    temporary.open();
    const int lock = ::open("club.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0660);
    const int folder = ::open("DASI", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int listed = ::open("TEXTE", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return content + QFile::encodeName(path) + QByteArray::number(lock + folder + listed);
}
