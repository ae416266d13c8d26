#include "shell/Trace.h"

#include "shell/clsApp.h"
#include "shell/DebugConsole.h"
#include "shell/Startup.h"

namespace shell {

void Trace(const QString &text)
{
    clsApp *app = kalvera::AppTavoro();
    if (app->IsDebug())
        app->DebugWindow()->Add(text);
}

} // namespace shell
