/*
 * Hosts the two backup lists as a content page of the shell and decides which client they show.
 * SetParentObj fetches the current club, setParentObj passes it to the lists, and
 * XX_DataToFormMandant then gives them the client.
 */
#include "conFIBUDASI.h"

#include "accounting/AccountingStatusbar.h"
#include "accounting/window/ClientCommands.h"
#include "bapiFIBUDatensicherungGrid.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentRegistry.h"

namespace backupscreens::accounting {

conFIBUDASI::conFIBUDASI(QWidget *parent) : ContentControl(parent), m_lists(new bapiFIBUDatensicherungGrid(this))
{
    setObjectName(QStringLiteral("conFIBUDASI"));
    setReadOnly(false);
    forms::column(this, {forms::wide(m_lists)});
}

void conFIBUDASI::SetParentObj()
{
    setParentObj(currentAccountingBackupClub());
}

void conFIBUDASI::setParentObj(const AccountingBackupClub &club)
{
    m_club = club;
    m_lists->setClub(club);
    XX_DataToFormMandant();
}

void conFIBUDASI::XX_DataToFormMandant()
{
    clsFIBUApplication *root = m_club.accounting;
    // The choice may end without a client, so MyMandant is asked again below; a null client then
    // empties the lists.
    if (root && !root->MyMandant())
        ::accounting::window::MandantWaehlen(this);
    const auto client = root ? root->MyMandant() : nullptr;
    m_lists->setParentObj(client);
    ::accounting::window::hintExampleClient(client.get());
}

void conFIBUDASI::Reload()
{
    platform::ShowBitteWarten();
    if (const auto client = m_lists->ParentObj())
        client->Reload();
    // Setting the same client again makes the lists reread their rows; without a client they are
    // just emptied.
    m_lists->setParentObj(m_lists->ParentObj());
    platform::HideBitteWarten();
}

void conFIBUDASI::ApplyMenu(qint16 ProgKey)
{
    ::accounting::applyAccountingMenu(ProgKey, false);
}

void conFIBUDASI::ApplyStatusbar()
{
    ::accounting::applyAccountingStatusbar();
}

void registerScreens()
{
    // The factory makes the page without a parent.
    shell::registerContent(QStringLiteral("Tavoro.conFIBUDASI"), [] { return new conFIBUDASI; });
}

} // namespace backupscreens::accounting
