#include "accounting/batches/conFIBUSTAPEL.h"

#include "accounting/AccountingStatusbar.h"
#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/BatchRights.h"
#include "accounting/window/ClientCommands.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"

namespace accounting::batches {

conFIBUSTAPEL::conFIBUSTAPEL(QWidget *parent) : shell::ContentControl(parent), m_list(new bapiFIBUSTAPEL(this))
{
    setObjectName(QStringLiteral("conFIBUSTAPEL"));
    forms::column(this, {forms::wide(m_list)});
}

void conFIBUSTAPEL::SetParentObj()
{
    clsFIBUApplication *root = accounting();
    setParentObj(root ? root->MyMandant() : nullptr);
}

void conFIBUSTAPEL::setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client)
{
    m_client = client;
    if (client)
        XX_DataToFormMandant();
}

void conFIBUSTAPEL::XX_DataToFormMandant()
{
    clsFIBUApplication *root = accounting();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    if (!year)
        return;
    m_list->showBatchesOf(year);
    m_list->setNoNewBatches(m_client && m_client->KZKONSULIDIERT());
    window::hintExampleClient(m_client.get());
}

void conFIBUSTAPEL::Reload()
{
    platform::ShowBitteWarten();
    XX_DataToFormMandant();
    platform::HideBitteWarten();
}

void conFIBUSTAPEL::AddNew(bool /*Buchungsjahr*/)
{
    m_list->XX_Neu();
}

void conFIBUSTAPEL::ApplyMenu(qint16 ProgKey)
{
    // The list belongs to the current client and year: no new client or year, no client switch while it is open.
    applyAccountingMenu(ProgKey, false);
    // The tool bar's "Neu" (and Ctrl+N) makes a batch while the list's own "Neu" may; the menu's new client and new
    // year, which pass the same command, stay disabled.
    shell::EnableToolbarButton("NEW", m_list->makesNewBatches());
}

void conFIBUSTAPEL::ApplyStatusbar()
{
    applyAccountingStatusbar();
}

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conFIBUSTAPEL"), [] { return new conFIBUSTAPEL; });
}

} // namespace accounting::batches
