// QDir::mkpath takes a link put at a level (EXPORT/Finanzamt/3001/2026) for the folder.
#include <QDir>

bool exportFolder(const QString &folder)
{
    return QDir().mkpath(folder) && QDir(folder).mkpath(QStringLiteral("2026"));
}
