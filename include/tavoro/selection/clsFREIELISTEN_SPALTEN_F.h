#pragma once
// The fields of one free list column by REIHENFOLGE, keyed by ID. Parent is the column.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_FItem.h"

class clsFREIELISTEN_SPALTEN_F : public pattern::Collection<clsFREIELISTEN_SPALTEN_FItem>
{
};
