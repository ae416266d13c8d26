/*
 * Looks up the code afresh for each comparison and keeps no copy here, so both functions follow
 * the stored setting.
 */
#include "DebugAccess.h"

#include "shell/RegistryOptions.h"

namespace kalvera {

QString DebugAccessCode()
{
    return shell::ProgramOptions()
        ->value(QStringLiteral("OPTIONEN/DEBUGCODE"), QStringLiteral(".kastenrot-7"))
        .toString();
}

bool IsDebugAccessCode(const QString &typed)
{
    const QString code = DebugAccessCode();
    return !code.isEmpty() && typed == code;
}

} // namespace kalvera
