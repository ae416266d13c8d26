#pragma once
// A list of collection runs, keyed by ID.

#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "pattern/CollectionBase.h"

class clsBEITRAGSEINZUEGE : public pattern::Collection<clsBEITRAGSEINZUEGEItem>
{
};
