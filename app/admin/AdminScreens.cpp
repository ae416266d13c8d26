#include "admin/AdminScreens.h"

#include "admin/clsDebug.h"
#include "admin/conSYSTEMSTRG.h"
#include "shell/ContentRegistry.h"
#include "shell/DebugConsole.h"

namespace admin {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conSYSTEMSTRG"), [] { return new conSYSTEMSTRG; });
    shell::setDebugConsoleFactory([] { return std::make_unique<clsDebug>(); });
}

} // namespace admin
