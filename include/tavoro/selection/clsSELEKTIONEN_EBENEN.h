#pragma once
// The levels of one selection in the order of their ID, keyed by ID. Parent is the selection.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENENItem.h"

class clsSELEKTIONEN_EBENEN : public pattern::Collection<clsSELEKTIONEN_EBENENItem>
{
public:
    // Marks every level and its criteria deleted; the next Apply deletes their rows.
    void Clear();

protected:
    void copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target) override;
};
