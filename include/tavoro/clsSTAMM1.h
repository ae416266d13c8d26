#pragma once
// The departments and dues keys of the club (table STAMM1), as the catalogue cache and the dialogs load them.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsSTAMM1Item.h"

class clsSTAMM1 : public tavoro::Collection<clsSTAMM1Item>
{
public:
    void DoAutoColIndex() { RefreshColIndex(); }
};
