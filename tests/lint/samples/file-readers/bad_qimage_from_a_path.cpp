// A picture made from a path.
#include <QImage>

QSize sizeOf(const QString &file)
{
    const QImage picture(file);
    return picture.size();
}
