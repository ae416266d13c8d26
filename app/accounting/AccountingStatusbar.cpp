#include "accounting/AccountingStatusbar.h"

#include "accounts/cashbook/CashAccounting.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "shell/basisStatusbar.h"
#include "shell/ContentFrameSettings.h"
#include "shell/fMDI.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QAction>

namespace accounting {

void applyAccountingMenu(qint16 ProgKey, bool clientEntries)
{
    // The toolbar and menus as the window leaves them are set whenever it becomes active: those of the window
    // before it would otherwise stay, and do nothing here.
    if (clientEntries)
        shell::ApplyNewOnlyMenu(ProgKey);
    else
        shell::ApplyViewOnlyMenu(ProgKey);
    enableClientEntries(clientEntries);
}

void enableClientEntries(bool enabled)
{
    fMDI *frame = shell::CurrentFrame();
    if (!frame)
        return;
    for (const char *entry : {"mnuFibuDateiNeu", "mnuFibuDateiMandant"})
        if (QAction *item = frame->MenuItem(QLatin1String(entry)))
            item->setEnabled(enabled);
}

void applyAccountingStatusbar()
{
    fMDI *frame = shell::CurrentFrame();
    if (!frame)
        return;
    basisStatusbar *bar = frame->Statusbar();
    if (clsApplication *members = basAllgemein::currentApplication())
        bar->User(members->DBUsername());
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client) {
        bar->Mandant(QString());
        bar->Buchungsjahr(QString());
        return;
    }
    bar->Mandant(client->KURZNAME());
    const auto year = root->MyBuchungsjahr();
    if (!year) {
        bar->Buchungsjahr(QString());
        return;
    }
    if (clsDbLayer *layer = year->myDbLayer())
        bar->Database(layer->Databasename().toUpper());
    bar->Buchungsjahr(year->NAME());
}

} // namespace accounting
