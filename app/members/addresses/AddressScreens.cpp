#include "members/addresses/AddressScreens.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressGridActions.h"
#include "members/addresses/conADR.h"
#include "shell/ContentRegistry.h"

namespace members::addresses {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conADR"), [] { return new conADR; });
    bapiADRGrid::setRecordOpener(&openRecord);
    bapiADRGrid::setActionsInstaller([](bapiADRGrid &grid) { new AddressGridActions(grid); });
}

} // namespace members::addresses
