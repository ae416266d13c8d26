#include "platform/FileVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace platform {

QString programFolder()
{
    // Tests run from their own folder and name the program folder explicitly.
    const QString fromEnvironment = qEnvironmentVariable("KALVERA_PROGRAM_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString GetDateiVersion(const QString &fileName)
{
    // The deliverables keep their Windows names in the records; here they are the program and its libraries.
    static const QHash<QString, QString> deliverables = {
        {QStringLiteral("kalvera.exe"), QStringLiteral("Kalvera")},
        {QStringLiteral("zr_tavoro.dll"), QStringLiteral("libZR_Tavoro.so")},
        {QStringLiteral("zr_fibu.dll"), QStringLiteral("libZR_FIBU.so")},
        {QStringLiteral("zr_druckspooler.dll"), QStringLiteral("libZR_Druckspooler.so")},
        {QStringLiteral("zr_ddc.dll"), QStringLiteral("libZR_DDC.so")},
        {QStringLiteral("zr_dblayer.dll"), QStringLiteral("libZR_DBLayer.so")},
        {QStringLiteral("zr_dasi.dll"), QStringLiteral("libZR_Dasi.so")},
    };
    const auto found = deliverables.constFind(QFileInfo(fileName).fileName().toLower());
    if (found == deliverables.constEnd())
        return QString();
    // Looked for once per program folder: every error record names seven deliverables, and a run that records an
    // error per line of a file (a converter's refused lines) spent a sixth of its time asking the file system.
    static QMutex guard;
    static QHash<QString, bool> lying;
    const QString path = QDir(programFolder()).filePath(found.value());
    const QMutexLocker locked(&guard);
    auto known = lying.constFind(path);
    if (known == lying.constEnd())
        known = lying.insert(path, QFileInfo::exists(path));
    return known.value() ? QStringLiteral(KALVERA_VERSION_TEXT) : QString();
}

} // namespace platform
