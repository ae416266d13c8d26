#pragma once
// The departments and dues keys of the club (table STAMM1), as the catalogue cache and the dialogs load them.

#include "pattern/CollectionBase.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"

class clsSTAMM1 : public pattern::Collection<clsSTAMM1Item>
{
public:
    void DoAutoColIndex() { RefreshColIndex(); }
};
