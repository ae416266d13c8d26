/*
 * Shows the name of one address and, below it, the correspondence panel that a registered factory
 * builds, or a disabled placeholder label. setParentObj stores the address, hands it to that panel
 * and ends in RefreshListViewContent, which can also be called alone to show the same address
 * again.
 */
#include "members/addresses/bapiADRDockable.h"

#include "forms/RecordPage.h"
#include "members/LetterHooks.h"
#include "members/record/LaterVersion.h"
#include "platform/PlainText.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace members::addresses {

bapiADRDockable::bapiADRDockable(QWidget *parent) : QWidget(parent), m_lblAdresse(new platform::PlainLabel(this))
{
    setObjectName(QStringLiteral("bapiADRDockable"));
    m_lblAdresse->setObjectName(QStringLiteral("lblAdresse"));
    m_lblAdresse->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblAdresse);
    // The factory is asked once, here: a panel built before one is registered keeps the
    // placeholder, and m_correspondence stays null, which is why the other methods test it.
    if (const auto &factory = members::correspondencePanelFactory()) {
        m_correspondence = factory(this);
        layout->addWidget(m_correspondence, 1);
        return;
    }
    auto *later = new platform::PlainLabel(QStringLiteral("Korrespondenz"), this);
    later->setObjectName(QStringLiteral("lblKorrespondenz"));
    later->setEnabled(false);
    later->setToolTip(platform::plainToolTip(members::record::laterVersionText()));
    layout->addWidget(later);
    layout->addStretch();
}

void bapiADRDockable::setParentObj(const std::shared_ptr<clsADRESSENItem> &address)
{
    m_address = address;
    if (m_correspondence)
        m_correspondence->setParentObj(address);
    RefreshListViewContent();
}

void bapiADRDockable::RefreshListViewContent()
{
    m_lblAdresse->setText(m_address ? m_address->FullName() : QString());
    if (m_correspondence)
        m_correspondence->Refresh();
}

} // namespace members::addresses
