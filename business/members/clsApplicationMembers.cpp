// The root's member data: the club's address list and the recently opened addresses.

#include "tavoro/core/clsApplication.h"

#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

std::shared_ptr<clsADRESSEN> clsApplication::ADRESSEN()
{
    if (!m_adressen) {
        m_adressen = std::make_shared<clsADRESSEN>();
        m_adressen->setParent(this);
        m_adressen->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    }
    return m_adressen;
}

std::shared_ptr<clsADRESSEN> clsApplication::AdressenRecent()
{
    auto recent = std::make_shared<clsADRESSEN>();
    recent->setParent(this);
    // The login is bound, not pasted: a login with an apostrophe must not break or change the statement. The column
    // stands bare before IN: a bracketed one is compared by the German text order, which no index of the number
    // serves, and the start page then read every address.
    recent->OpenCollection(QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADRESSEN.ADR_INR IN (SELECT DISTINCT "
                                          "ADRESSEN_RECENT.ADR_INR FROM ADRESSEN_RECENT WHERE BENUTZER=?) "
                                          "ORDER BY ADRESSEN.NAME1"),
                           QVariantList{context().CurrentUser()}, false);
    return recent;
}

void clsApplication::ClearAdressenChilds()
{
    if (m_adressen)
        m_adressen->ClearChilds();
}

std::shared_ptr<clsARBEITSDIENST_SETZEN> clsApplication::ARBEITSDIENST_SETZEN()
{
    if (!m_arbeitsdienstSetzen)
        m_arbeitsdienstSetzen = std::make_shared<clsARBEITSDIENST_SETZEN>();
    return m_arbeitsdienstSetzen;
}
