#pragma once
// A list of collection runs, keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

class clsBEITRAGSEINZUEGE : public pattern::Collection<clsBEITRAGSEINZUEGEItem>
{
};
