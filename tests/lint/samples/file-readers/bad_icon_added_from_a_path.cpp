// An icon given a picture's path, which it reads itself.
#include <QIcon>

QIcon clubIcon(const QString &path)
{
    QIcon icon;
    icon.addFile(path, QSize(32, 32));
    return icon;
}
