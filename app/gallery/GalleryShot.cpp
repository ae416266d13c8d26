/*
 * Renders one window to a file; events must run between show and grab, or pending layout and
 * painting could be missing.
 */
#include "GalleryShot.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace gallery {

void saveShot(QWidget &window, const QString &folder, const char *file, AfterShot after)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QLatin1String(file)));
    if (after == AfterShot::Hide)
        window.hide();
}

} // namespace gallery
