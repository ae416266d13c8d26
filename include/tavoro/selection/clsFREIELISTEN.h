#pragma once
// Free lists, keyed by ID. The root holds all of them.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsFREIELISTENItem.h"

class clsFREIELISTEN : public pattern::Collection<clsFREIELISTENItem>
{
public:
    void DoAutoColIndex() { RefreshColIndex(); }

protected:
    // A copy takes the columns with their fields.
    void copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target) override;
};
