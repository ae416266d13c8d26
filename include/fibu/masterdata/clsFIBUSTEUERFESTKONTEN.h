#pragma once
// The fixed accounts of one fiscal year's database.

#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUSTEUERFESTKONTEN : public pattern::Collection<clsFIBUSTEUERFESTKONTENItem>
{
public:
    // The KONTO of the first opening-balance account (TYP 1) in list order; 0 when there is none.
    qint32 Saldokonto();
};
