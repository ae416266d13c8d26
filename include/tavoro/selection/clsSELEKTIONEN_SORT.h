#pragma once
// The sort fields of one selection by REIHENFOLGE, keyed by ID. Parent is the selection.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsSELEKTIONEN_SORTItem.h"

class clsSELEKTIONEN_SORT : public pattern::Collection<clsSELEKTIONEN_SORTItem>
{
};
