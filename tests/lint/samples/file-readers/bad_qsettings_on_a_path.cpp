// Settings read from a file at its path.
#include <QSettings>

QString dataFolder(const QString &ini)
{
    QSettings settings(ini, QSettings::IniFormat);
    return settings.value(QStringLiteral("INSTALLATION/DATENPFAD")).toString();
}
