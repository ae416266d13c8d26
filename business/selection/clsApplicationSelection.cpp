// The root's field dictionary.

#include "tavoro/core/clsApplication.h"

#include "tavoro/selection/clsFELDER.h"

std::shared_ptr<clsFELDER> clsApplication::Felder()
{
    if (!m_felder) {
        m_felder = std::make_shared<clsFELDER>();
        m_felder->setParent(this);
        m_felder->OpenCollection(QStringLiteral("SELECT * FROM FELDER ORDER BY SPARTE, CAPTION ASC"));
    }
    return m_felder;
}
