#include "tavoro/core/clsApplication.h"

#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsLISTEN.h"

std::shared_ptr<clsLISTEN> clsApplication::Listen()
{
    if (!m_listen) {
        m_listen = std::make_shared<clsLISTEN>();
        m_listen->setParent(this);
        m_listen->OpenCollection(QStringLiteral("SELECT * FROM LISTEN"));
    }
    return m_listen;
}

std::shared_ptr<clsETIKETTEN> clsApplication::Etiketten()
{
    if (!m_etiketten) {
        m_etiketten = std::make_shared<clsETIKETTEN>();
        m_etiketten->setParent(this);
        m_etiketten->OpenCollection(QStringLiteral("SELECT * FROM ETIKETTEN"));
    }
    return m_etiketten;
}
