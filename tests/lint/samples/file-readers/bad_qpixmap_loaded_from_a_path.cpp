// A picture loaded from a path.
#include <QDir>
#include <QPixmap>

QPixmap logo(const QDir &folder)
{
    QPixmap picture;
    picture.load(folder.filePath(QStringLiteral("logo.png")));
    return picture;
}
