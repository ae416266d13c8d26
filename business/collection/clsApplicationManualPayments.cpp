// The root's manual direct debits and transfers.

#include "tavoro/core/clsApplication.h"

#include "tavoro/collection/clsMANUELLE_LST.h"

// Opened on the first call and then kept: later callers get the same list, with its entries as
// they were changed in memory.
std::shared_ptr<clsMANUELLE_LST> clsApplication::ManuelleLST()
{
    if (!m_manuelleLST) {
        m_manuelleLST = std::make_shared<clsMANUELLE_LST>();
        m_manuelleLST->setParent(this);
        m_manuelleLST->OpenCollection(clsMANUELLE_LST::lastschriften());
    }
    return m_manuelleLST;
}

// The same class as ManuelleLST, but a list of its own, opened with ueberweisungen().
std::shared_ptr<clsMANUELLE_LST> clsApplication::ManuelleUEB()
{
    if (!m_manuelleUEB) {
        m_manuelleUEB = std::make_shared<clsMANUELLE_LST>();
        m_manuelleUEB->setParent(this);
        m_manuelleUEB->OpenCollection(clsMANUELLE_LST::ueberweisungen());
    }
    return m_manuelleUEB;
}
