/*
 * Registers a factory for each of the two list screens under its content name, so a screen is
 * built only when its factory runs.
 */
#include "selection/SelectionScreens.h"

#include "selection/conLISTEN.h"
#include "selection/conSELEKTIONEN.h"
#include "shell/ContentRegistry.h"

namespace selectionscreens {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conSELEKTIONEN"), [] { return new conSELEKTIONEN; });
    shell::registerContent(QStringLiteral("Tavoro.conLISTEN"), [] { return new conLISTEN; });
}

} // namespace selectionscreens
