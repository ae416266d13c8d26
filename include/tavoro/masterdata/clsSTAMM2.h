#pragma once
// One simple catalogue of STAMM2 (the rows of one ART), titled by NAME for its printout.

#include "pattern/CollectionBase.h"
#include "tavoro/masterdata/clsSTAMM2Item.h"

class clsSTAMM2 : public pattern::Collection<clsSTAMM2Item>
{
public:
    QString NAME() const { return m_name; }
    void setNAME(const QString &value) { m_name = value; }
    void DoAutoColIndex() { RefreshColIndex(); }

private:
    QString m_name;
};
