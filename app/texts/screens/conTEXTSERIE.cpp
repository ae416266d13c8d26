/*
 * Ties an otherwise empty window to the accounting's client collection and passes the frame's
 * save, reload, menu and status bar calls on.
 */
#include "conTEXTSERIE.h"

#include "AccountHooks.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentFrameSettings.h"
#include "shell/fMDI.h"
#include "TextScreenServices.h"

namespace textscreens {

conTEXTSERIE::conTEXTSERIE(QWidget *parent) : ContentControl(parent)
{
    setObjectName(QStringLiteral("conTEXTSERIE"));
    resize(320, 240);
}

void conTEXTSERIE::SetParentObj()
{
    const AccountingRootSource &source = accountingRootSource();
    // The source may be unset and may yield no application; the data object is then null, and
    // Apply and Reload leave it alone.
    clsFIBUApplication *root = source ? source() : nullptr;
    setParentObj(root ? root->MANDANTEN() : nullptr);
}

void conTEXTSERIE::Apply()
{
    if (m_parentObj)
        m_parentObj->Apply(nullptr);
}

void conTEXTSERIE::Reload()
{
    platform::ShowBitteWarten();
    if (m_parentObj)
        m_parentObj->Refresh();
    platform::HideBitteWarten();
}

void conTEXTSERIE::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyMainMenu(ProgKey);
}

void conTEXTSERIE::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(textRoot());
}

} // namespace textscreens
