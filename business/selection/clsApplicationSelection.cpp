// The root's field dictionary, stored selections and free lists.

#include "tavoro/core/clsApplication.h"

#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsSELEKTIONEN.h"

// Built and opened on the first call, then kept, so later calls return the same collection without
// a second query.
std::shared_ptr<clsFELDER> clsApplication::Felder()
{
    if (!m_felder) {
        m_felder = std::make_shared<clsFELDER>();
        m_felder->setParent(this);
        // Sorted by SPARTE and, within one SPARTE, by CAPTION, so a position in the collection
        // says nothing about the key.
        m_felder->OpenCollection(QStringLiteral("SELECT * FROM FELDER ORDER BY SPARTE, CAPTION ASC"));
    }
    return m_felder;
}

// Kept like Felder(), but no statement is passed: which rows come is left to the collection.
std::shared_ptr<clsSELEKTIONEN> clsApplication::Selektionen()
{
    if (!m_selektionen) {
        m_selektionen = std::make_shared<clsSELEKTIONEN>();
        m_selektionen->setParent(this);
        m_selektionen->OpenCollection();
    }
    return m_selektionen;
}

std::shared_ptr<clsFREIELISTEN> clsApplication::FreieListen()
{
    if (!m_freieListen) {
        m_freieListen = std::make_shared<clsFREIELISTEN>();
        m_freieListen->setParent(this);
        m_freieListen->OpenCollection();
    }
    return m_freieListen;
}
