#pragma once
// The columns of one free list by REIHENFOLGE, keyed by ID. Parent is the list.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTENItem.h"

class clsFREIELISTEN_SPALTEN : public pattern::Collection<clsFREIELISTEN_SPALTENItem>
{
public:
    // Moves the column at position ColIndex in front of the column that stands at position NewOrder (REIHENFOLGE
    // is the position), saves the columns and reads them again in their new order.
    void SetNewOrder(qint16 ColIndex, qint16 NewOrder);

protected:
    void copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target) override;
};
