// The root's debit-position runs and dues key progression rules.

#include "tavoro/core/clsApplication.h"

#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

// Loaded on the first call and then kept, so later callers share one list together with any
// changes not yet saved in it.
std::shared_ptr<clsSOLLSTELLUNGEN> clsApplication::Sollstellungen()
{
    if (!m_sollstellungen) {
        m_sollstellungen = std::make_shared<clsSOLLSTELLUNGEN>();
        m_sollstellungen->setParent(this);
        m_sollstellungen->OpenCollection(clsSOLLSTELLUNGEN::allRuns());
    }
    return m_sollstellungen;
}

std::shared_ptr<clsBSFORTSCHREIBUNG> clsApplication::BSFortschreibung()
{
    if (!m_bsFortschreibung) {
        // Held before it is opened and not dropped afterwards, so a load that brings no rules is
        // not repeated by the next call.
        m_bsFortschreibung = std::make_shared<clsBSFORTSCHREIBUNG>();
        m_bsFortschreibung->setParent(this);
        m_bsFortschreibung->OpenCollection();
    }
    return m_bsFortschreibung;
}
