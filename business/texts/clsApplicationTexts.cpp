#include "tavoro/core/clsApplication.h"

#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"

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

namespace {

template <class List>
std::shared_ptr<List> heldList(std::shared_ptr<List> &held, clsApplication *root, const QString &sql)
{
    if (!held) {
        held = std::make_shared<List>();
        held->setParent(root);
        held->OpenCollection(sql);
    }
    return held;
}

} // namespace

std::shared_ptr<clsTXORDNER> clsApplication::TXOrdner()
{
    return heldList(m_txOrdner, this,
                    QStringLiteral("SELECT * FROM TXORDNER WHERE KZSTANDARD=TRUE AND KZVORLAGENORDNER = FALSE ORDER BY "
                                   "ID ASC"));
}

std::shared_ptr<clsTXORDNER> clsApplication::TXVorlagenOrdner()
{
    return heldList(m_txVorlagenOrdner, this,
                    QStringLiteral("SELECT * FROM TXORDNER WHERE KZSTANDARD=TRUE AND KZVORLAGENORDNER = TRUE ORDER BY "
                                   "ID ASC"));
}

std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> clsApplication::TXBausteine()
{
    return heldList(m_txBausteine, this,
                    QStringLiteral("SELECT * FROM TXBAUSTEINE_FUNKTIONEN WHERE TYP = 1 ORDER BY CAPTION ASC"));
}

std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> clsApplication::TXFunktionen()
{
    return heldList(m_txFunktionen, this,
                    QStringLiteral("SELECT * FROM TXBAUSTEINE_FUNKTIONEN WHERE TYP = 2 ORDER BY CAPTION ASC"));
}

std::shared_ptr<clsTXDOKUMENTE> clsApplication::TXVorlagenBriefe()
{
    auto templates = std::make_shared<clsTXDOKUMENTE>();
    templates->setParent(this);
    templates->OpenCollection(QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ART = 2 ORDER BY ID ASC"));
    return templates;
}

std::shared_ptr<clsTXDOKUMENTE> clsApplication::TXVorlagenListen()
{
    auto templates = std::make_shared<clsTXDOKUMENTE>();
    templates->setParent(this);
    templates->OpenCollection(QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ART = 3 ORDER BY ID ASC"));
    return templates;
}
