// Settings read from a file the format names, beside the platform's own.
#include <QSettings>

QString dataFolder()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRA"), QStringLiteral("VEREIN"));
    return settings.value(QStringLiteral("INSTALLATION/DATENPFAD")).toString();
}
