/*
 * Asks QStorageInfo about drives for free space and label; a volume that is invalid or not ready
 * gives a fixed result instead of an error.
 */
#include "shell/DriveInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace shell {

double GetFreeSpace(const QString &Pfad)
{
    const QStorageInfo storage(Pfad);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    const qint64 bytes = storage.bytesAvailable();
    // A negative count means unknown and becomes 0; 1610612736 bytes give 1536.0.
    return bytes < 0 ? 0 : double(bytes) / 1024.0 / 1024.0;
}

QString LaufwerksWurzel(const QString &Laufwerk)
{
    QString root = Laufwerk;
    if (root.size() < 2)
        root += QLatin1Char(':');
    if (root.size() < 3)
        root += QLatin1Char('\\');
    return root.left(3);
}

void LaufwerksInfo(const QString &Laufwerk, quint32 &Seriennummer, QString &Label)
{
    QStorageInfo storage(QDir::fromNativeSeparators(LaufwerksWurzel(Laufwerk)));
    if ((!storage.isValid() || !storage.isReady()) && QFileInfo(Laufwerk).isDir())
        storage = QStorageInfo(Laufwerk);
    if (!storage.isValid() || !storage.isReady()) {
        Label = QString(255, QLatin1Char(' '));
        // Seriennummer is not written on this path, so the caller keeps the value it passed in.
        return;
    }
    Seriennummer = 0;
    Label = storage.name();
    const qsizetype zero = Label.indexOf(QChar(u'\0'));
    if (zero >= 0)
        Label.truncate(zero);
}

} // namespace shell
