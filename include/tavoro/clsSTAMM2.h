#pragma once
// One simple catalogue of STAMM2 (the rows of one ART), titled by NAME for its printout.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsSTAMM2Item.h"

class clsSTAMM2 : public tavoro::Collection<clsSTAMM2Item>
{
public:
    QString NAME() const { return m_name; }
    void setNAME(const QString &value) { m_name = value; }
    void DoAutoColIndex() { RefreshColIndex(); }

private:
    QString m_name;
};
