/*
 * Ties the list of cash boxes to the frame: the application object set as root decides which
 * collection the list gets, and a root without the cash book right counts as none. Reload hands
 * the collection over again, and registration makes the screen known to the frame by its name.
 */
#include "conKASSE.h"

#include "bapiKASSE.h"
#include "CashAccounting.h"
#include "CashRights.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "texts/screens/AccountHooks.h"

#include <QBoxLayout>

namespace accounts::cashbook {

conKASSE::conKASSE(QWidget *parent) : ContentControl(parent), m_list(new bapiKASSE(this))
{
    setObjectName(QStringLiteral("conKASSE"));
    forms::column(this, {m_list});
}

conKASSE::~conKASSE() = default;

void conKASSE::SetParentObj()
{
    setParentObj(basAllgemein::currentApplication());
}

void conKASSE::setParentObj(clsApplication *root)
{
    // Who may not keep the cash book sees no cash boxes.
    m_root = root && forms::RechtPruefen(root, RechtKassenbuch) ? root : nullptr;
    // Without a root the list gets null and empties itself, so boxes shown before do not stay
    // visible after a change to a user without the right.
    m_list->setParentObj(m_root ? m_root->Kasse_Einstellungen() : nullptr);
}

// Works on the root accepted earlier and does not ask for the right again; after a change of user,
// setParentObj has to run.
void conKASSE::Reload()
{
    platform::ShowBitteWarten();
    m_list->setParentObj(m_root ? m_root->Kasse_Einstellungen() : nullptr);
    platform::HideBitteWarten();
}

void conKASSE::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyViewOnlyMenu(ProgKey);
}

void conKASSE::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(m_root ? m_root : basAllgemein::currentApplication());
}

void registerScreens()
{
    // The factory makes a new screen for each request. It has no root, and so no boxes, until
    // SetParentObj or setParentObj is called.
    shell::registerContent(QStringLiteral("Tavoro.conKASSE"), [] { return new conKASSE; });
    textscreens::setAccountingRootSource(&accountingRoot);
}

} // namespace accounts::cashbook
