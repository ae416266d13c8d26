#include "platform/ThemeIcons.h"

#include <QApplication>
#include <QStandardPaths>

namespace platform {

namespace {

const QString installedTheme = QStringLiteral("Adwaita");

// Without a desktop of its own (a bare window system, the offscreen platform) Qt neither knows a theme nor looks
// into the system's icon folders: both are set here once, a desktop's own theme kept.
void useInstalledThemeWhereThereIsNone()
{
    static const bool done = [] {
        QStringList folders = QIcon::themeSearchPaths();
        for (const QString &folder : QStandardPaths::locateAll(
                 QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
            if (!folders.contains(folder))
                folders << folder;
        QIcon::setThemeSearchPaths(folders);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(installedTheme);
        // A desktop theme without parents of its own falls back to it too.
        QIcon::setFallbackThemeName(installedTheme);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback)
{
    useInstalledThemeWhereThereIsNone();
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return fallback == QStyle::SP_CustomBase ? QIcon() : QApplication::style()->standardIcon(fallback);
}

} // namespace platform
