#pragma once
// Cost centres and cost units of one fiscal year's database; TYP is the kind the list holds (1, 2, or 0 for both),
// which the screens give their new items.

#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUKOSTENGRUPPEN : public pattern::Collection<clsFIBUKOSTENGRUPPENItem>
{
public:
    qint16 TYP() const { return m_typ; }
    void setTYP(qint16 value) { m_typ = value; }

private:
    qint16 m_typ = 0;
};
