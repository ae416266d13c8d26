#include "DebugAccess.h"

#include <QSettings>

namespace kalvera {

QString DebugAccessCode()
{
    QSettings settings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"));
    return settings.value(QStringLiteral("OPTIONEN/DEBUGCODE"), QStringLiteral(".kastenrot-7")).toString();
}

bool IsDebugAccessCode(const QString &typed)
{
    const QString code = DebugAccessCode();
    return !code.isEmpty() && typed == code;
}

} // namespace kalvera
