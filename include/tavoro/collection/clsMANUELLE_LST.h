#pragma once
// A list of manual direct debits or transfers, keyed by ID. The root hands out the open club's debits
// (ManuelleLST) and transfers (ManuelleUEB); Refresh without a statement keeps a list of one kind.

#include "pattern/CollectionBase.h"
#include "tavoro/collection/clsMANUELLE_LSTItem.h"

class clsMANUELLE_LST : public pattern::Collection<clsMANUELLE_LSTItem>
{
public:
    // The statements of the root's two lists.
    static QString lastschriften();
    static QString ueberweisungen();
};
