#include "shell/FrameOpening.h"

#include "controls/basisTextbox.h"
#include "platform/WaitIndicator.h"
#include "shell/basisStatusbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/clsMDI.h"
#include "shell/clsMDIChilds.h"
#include "shell/DebugConsole.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/RegistryOptions.h"
#include "shell/Startup.h"
#include "spooler/ui/SpoolerWindowsQt.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

#include <cstdlib>
#include <QCoreApplication>
#include <QTimer>

namespace shell {

namespace {

bool anyClubOpen()
{
    clsDatenbanken *clubs = kalvera::AppTavoro()->Datenbanken();
    for (qint32 i = 1; i <= clubs->Count(); ++i)
        if (clubs->Item(i)->HasOpen())
            return true;
    return false;
}

} // namespace

void OpenFrame(clsDatenbank &club)
{
    clsApplication *root = club.Application();
    auto *frame = new fMDI;
    frame->setDatenbank(&club);
    club.MDI()->setForm(frame);
    frame->setParentObj(root);
    setCurrentFrame(frame);
    kalvera::AppTavoro()->DebugWindow()->setDatenbank(&club);

    clsDatenbank *opened = &club;
    QObject::connect(frame, &QObject::destroyed, [opened] {
        opened->CloseDatabase();
        // Another club opened in its place keeps the program running.
        if (!anyClubOpen())
            QCoreApplication::quit();
    });

    if (root && root->Programme())
        frame->MDIChilds()->Add(root->Programme()->Item(QString::fromLatin1(StartPageName)), QString(), true);
    club.MDI()->Show();
}

void installShell()
{
    clsDatenbank::setFrameOpener(OpenFrame);
    // The reports' spooler opens its chooser and preview through its seam; the windows library installs them with
    // the application object already, this says so where the program's seams are set.
    spooler::installSpoolerWindows();
    // "Programm beenden" in the error window ends the program at once, as the user asked: no window is asked
    // about its changes. The error window shows only when no transaction is open, so nothing is left half written.
    ErrorSink::instance().setProgramEnd([] { std::_Exit(EXIT_FAILURE); });
    basisTextbox::setTextboxSelReader([] { return int(TextboxSel()); });
    pauseOperationsInModalWindows();
    platform::setWaitIndicator([](bool visible) {
        fMDI *frame = CurrentFrame();
        if (!frame)
            return;
        if (visible)
            frame->Statusbar()->ShowBitteWarten();
        else
            frame->Statusbar()->HideBitteWarten();
    });
}

} // namespace shell
