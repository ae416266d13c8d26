#include "CorrespondencePage.h"

#include "bapiTEXTLVIEW.h"
#include "forms/Layout.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace textscreens {

CorrespondencePage::CorrespondencePage(Host host, QWidget *parent)
    : forms::RecordPage(parent), m_view(new bapiTEXTLVIEW(this))
{
    setObjectName(host == Host::RecordTab ? QStringLiteral("bapiKORRESPONDENZ") : QStringLiteral("bapiDOKUMENTE"));
    if (host == Host::RecordTab) {
        m_view->ShowToolbar(false);
        m_view->setMDIActivate(false);
    } else {
        m_view->setListViewPos(1);
    }
    forms::column(this, {m_view})->setContentsMargins(0, 0, 0, 0);
}

void CorrespondencePage::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_view->setParentObj(std::dynamic_pointer_cast<clsADRESSENItem>(object));
}

void CorrespondencePage::setReadOnly(bool value)
{
    m_view->setReadOnly(value);
}

void CorrespondencePage::Refresh()
{
    m_view->RefreshListViewContent();
}

} // namespace textscreens
