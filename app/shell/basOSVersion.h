#pragma once
// The name of the running Windows version, printed on the error report.

#include <QString>
#include <QtGlobal>

namespace shell {

// The name for a version query's platform id, major and minor version and suite mask; any other combination
// keeps Letzter, the name recognised last.
QString OSVersionName(qint32 PlatformId, qint32 Major, qint32 Minor, quint32 SuiteMask, const QString &Letzter);

// The running system's name: on Windows from the table above ("Windows 32s" until a name was recognised), on any
// other system the platform's own product name.
QString GetOSVersion();

} // namespace shell
