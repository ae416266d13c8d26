// The accounting window's place in the program: its content by the registry's identifier, and the frame's menu
// commands of clients and fiscal years.

#include "ActionChooser.h"
#include "ClientCommands.h"
#include "conFIBU.h"
#include "fFIBUMandant.h"
#include "fFIBUMandantenKonsulidieren.h"

#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Dialogs.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameActions.h"

#include <memory>

namespace accounting::window {

namespace {

// Asks for the kind of new entry and passes the choice to the active program window as its AddNew
// command.
void newEntry(fMDI &frame)
{
    QString key;
    {
        // The inner block destroys the chooser before the command runs; the key is therefore taken
        // out into a variable that outlives it.
        std::unique_ptr<ActionChooser> chooser(ActionChooser::newEntries(&frame));
        platform::ShowModal(*chooser);
        key = chooser->Cancel() ? QString() : chooser->ListViewAuswahl();
    }
    // N1 sends AddNew with false, N2 with true. A cancelled chooser leaves the key empty, which
    // matches neither, so nothing is sent.
    if ((key == QLatin1String("N1") || key == QLatin1String("N2")) && frame.ActiveProgramWindow())
        frame.Command(QStringLiteral("AddNew"), {key == QLatin1String("N2")});
}

void editClient(fMDI &frame)
{
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client)
        return;
    fFIBUMandant dialog(&frame);
    dialog.setParentObj(client);
    // A read-only client can still be opened and looked at; the dialog takes over its flag.
    dialog.setReadOnly(client->KZREADONLY());
    platform::ShowModal(dialog);
}

// Needs the list of clients but no current client, because the dialog works on the root's
// ALLE_BUCHUNGSJAHRE.
void consolidate(fMDI &frame)
{
    clsFIBUApplication *root = accountingRoot();
    if (!root || !root->MANDANTEN())
        return;
    fFIBUMandantenKonsulidieren dialog(&frame);
    dialog.setParentObj(root->ALLE_BUCHUNGSJAHRE());
    platform::ShowModal(dialog);
}

} // namespace

// Registers a factory that makes a new conFIBU on each call, and the menu commands under the names
// by which the frame finds them.
void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conFIBU"), [] { return new conFIBU; });
    shell::registerFrameAction(QStringLiteral("mnuFibuDateiNeu"), newEntry);
    // These three menu items share one command: changing the client and changing the year both go
    // through the same chooser.
    for (const char *menu :
         {"mnuFibuDateiMandant", "mnuFIBUStammdatenMandantenWechseln", "mnuFIBUStammdatenBJWechseln"})
        shell::registerFrameAction(QLatin1String(menu), [](fMDI &frame) { chooseClientAction(&frame); });
    shell::registerFrameAction(QStringLiteral("mnuFIBUStammdatenMandantendaten"), editClient);
    shell::registerFrameAction(QStringLiteral("mnuFibuBuchungenEBBuchungen"), [](fMDI &frame) { EBBuchungen(&frame); });
    shell::registerFrameAction(QStringLiteral("mnuFibuExtrasMandantenKonsulidierung"), consolidate);
}

} // namespace accounting::window
