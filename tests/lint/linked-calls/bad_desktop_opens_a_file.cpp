// finds: QDesktopServices::openUrl
#include <QDesktopServices>
#include <QUrl>

// The path becomes a file URL; the desktop chooses the program.
bool showInItsProgram(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
