/*
 * Holds a member's memberships and the position shown, for the pages derived from it. setParentObj
 * and setPos both end in show(), which settles the position, fills the two labels, hands the
 * membership to the page's showMembership and refreshes the header. Position 0 means that none is
 * chosen yet.
 */
#include "members/record/MembershipPage.h"

#include "members/record/bapiMitgliedskopf.h"
#include "platform/PlainText.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <algorithm>
#include <QLabel>

namespace members::record {

bool memberIsStored(const clsABTEILUNGEN &memberships)
{
    const auto *member = qobject_cast<const pattern::ItemBase *>(memberships.Parent());
    // Both tests must pass; a key that is missing or no number converts to 0 and counts as not
    // stored.
    return member && member->Status() != pattern::StatusNew &&
           member->valueByName(clsADRESSENItem::Prop::ADR_INR).toDouble() > 0;
}

qint32 clampedPosition(qint32 value, qint32 count)
{
    // The lower bound is applied last: 7 of 3 gives 3, -2 of 3 gives 1, and an empty collection
    // gives 1 as well, which membership() then answers with nullptr.
    return std::max(std::min(value, count), 1);
}

QString departmentLabel(const clsABTEILUNGENItem &membership)
{
    return QStringLiteral("%1 / %2")
        .arg(membership.NR_ABTEILUNG(), 3, 10, QLatin1Char('0'))
        .arg(membership.Abteilung());
}

// show() is not called here, since it ends in showMembership, which is pure virtual and needs the
// derived page's fields.
MembershipPage::MembershipPage(QWidget *parent) : RecordPage(parent)
{
    m_header = new bapiMitgliedskopf(this);
    m_lblAbteilung = new platform::PlainLabel(this);
    m_lblAbteilung->setObjectName(QStringLiteral("lblAbteilung"));
    m_lblAbteilungAnz = new platform::PlainLabel(this);
    m_lblAbteilungAnz->setObjectName(QStringLiteral("lblAbteilungAnz"));
}

void MembershipPage::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_memberships = std::dynamic_pointer_cast<clsABTEILUNGEN>(object);
    // A position that still fits is kept for the new collection: 2 stays 2 among two memberships,
    // but among one it falls to 0, which show() turns into 1.
    if (m_memberships && m_pos > m_memberships->CountAll())
        m_pos = 0;
    show();
}

void MembershipPage::setPos(qint32 value)
{
    m_pos = clampedPosition(value, m_memberships ? m_memberships->CountAll() : 0);
    show();
}

std::shared_ptr<clsABTEILUNGENItem> MembershipPage::membership() const
{
    if (!m_memberships || m_pos < 1 || m_pos > m_memberships->CountAll())
        return nullptr;
    return m_memberships->Item(m_pos);
}

void MembershipPage::show()
{
    if (m_memberships && m_pos == 0 && m_memberships->CountAll() > 0)
        m_pos = 1;
    const auto shown = membership();
    m_lblAbteilung->setText(shown ? departmentLabel(*shown) : QString());
    m_lblAbteilungAnz->setText(shown ? QStringLiteral("Abteilung %1 / %2").arg(m_pos).arg(m_memberships->CountAll())
                                     : QString());
    // Called with nullptr too, so that the page can empty its fields.
    showMembership(shown);
    UpdateHeader();
}

void MembershipPage::UpdateHeader()
{
    m_header->setParentObj(qobject_cast<const clsADRESSENItem *>(m_memberships ? m_memberships->Parent() : nullptr));
}

} // namespace members::record
