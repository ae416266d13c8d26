// A window's picture saved at a path.
#include <QPixmap>
#include <QWidget>

bool snapshot(QWidget &window, const QString &path)
{
    return window.grab().save(path);
}
