/*
 * Installs the callbacks through which the member screens, the letter screens and the dues menu
 * reach the account dialogs, so that those sides hold just a function.
 */
#include "accounts/sheet/AccountSheetScreens.h"

#include "accounts/sheet/fKontoabfrage.h"
#include "accounts/sheet/fKontoauszugAuswaehlen.h"
#include "accounts/sheet/fKontoblatt.h"
#include "accounts/sheet/ManualBookingEntry.h"
#include "members/AccountHooks.h"
#include "platform/Dialogs.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/core/clsApplication.h"
#include "texts/screens/AccountHooks.h"

namespace accounts::sheet {

void registerScreens()
{
    members::setAccountSheetOpener(&showAccountSheet);
    members::setManualBookingOpener([](const std::shared_ptr<clsADRESSENItem> &address, QWidget *parent) {
        addManualBooking(address, false, parent);
    });
    textscreens::setAccountPeriodAsker(&askLetterPeriod);
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenKontoabfrage"), [](fMDI &frame) {
        // Without an application object in the frame the menu entry does nothing.
        if (!frame.ParentObj())
            return;
        // The dialog lives on the stack, which works because ShowModal blocks until it is closed.
        fKontoabfrage query(&frame);
        query.setParentObj(frame.ParentObj()->ADRESSEN());
        platform::ShowModal(query);
    });
}

} // namespace accounts::sheet
