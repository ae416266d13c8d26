/*
 * Translates the numbers of a Windows version into a product name. GetOSVersion asks Qt for the
 * running version, passes it through OSVersionName and keeps the answer in a static, which goes
 * back in as the fallback at the next call. On other systems the table is not used.
 */
#include "shell/basOSVersion.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace shell {

namespace {

constexpr quint32 suitePersonal = 0x200;

} // namespace

QString OSVersionName(qint32 PlatformId, qint32 Major, qint32 Minor, quint32 SuiteMask, const QString &Letzter)
{
    switch (PlatformId) {
    case 0:
        return QStringLiteral("Windows 32s");
    case 1:
        // Under platform id 1 only the minor version decides; Major is not looked at.
        if (Minor == 0)
            return QStringLiteral("Windows 95");
        if (Minor == 10)
            return QStringLiteral("Windows 98");
        if (Minor == 90)
            return QStringLiteral("Windows ME");
        break;
    case 2:
        if (Major == 3)
            return QStringLiteral("Windows NT 3");
        if (Major == 4)
            return QStringLiteral("Windows NT 4");
        if (Major == 5 && Minor == 0)
            return QStringLiteral("Windows 2000");
        // The mask is tested for one bit: 5.1 with 0x300 gives the Home Edition, with 0x100 plain
        // Windows XP.
        if (Major == 5 && Minor == 1)
            return (SuiteMask & suitePersonal) ? QStringLiteral("Windows XP Home Edition")
                                               : QStringLiteral("Windows XP");
        if (Major == 5 && Minor == 2)
            return QStringLiteral("Windows 2003");
        break;
    default:
        break;
    }
    return Letzter;
}

QString GetOSVersion()
{
#ifdef Q_OS_WIN
    static QString letzter = QStringLiteral("Windows 32s");
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    letzter = OSVersionName(2, current.majorVersion(), current.minorVersion(), 0, letzter);
    return letzter;
#else
    return QSysInfo::prettyProductName();
#endif
}

} // namespace shell
