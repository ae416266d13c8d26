#include "selection/SelectionScreens.h"

#include "selection/conSELEKTIONEN.h"
#include "shell/ContentRegistry.h"

namespace selectionscreens {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conSELEKTIONEN"), [] { return new conSELEKTIONEN; });
}

} // namespace selectionscreens
