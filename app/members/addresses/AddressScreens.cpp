#include "members/addresses/AddressScreens.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressGridActions.h"
#include "members/addresses/conADR.h"
#include "members/addresses/fMassendatenpflege.h"
#include "platform/Dialogs.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace members::addresses {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conADR"), [] { return new conADR; });
    bapiADRGrid::setRecordOpener(&openRecord);
    bapiADRGrid::setActionsInstaller([](bapiADRGrid &grid) { new AddressGridActions(grid); });
    // The control panel's applet of that key; the frame reloads after a run.
    shell::registerFrameAction(QStringLiteral("MASSENDATENPFLEGE"), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        fMassendatenpflege dialog(frame.ParentObj(), &frame);
        platform::ShowModal(dialog);
        if (!dialog.Cancel())
            frame.Reload();
    });
}

} // namespace members::addresses
