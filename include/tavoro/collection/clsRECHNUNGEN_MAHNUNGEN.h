#pragma once
// The dunning notices of one invoice, keyed by ID. Parent is the invoice (clsRECHNUNGENItem).

#include "pattern/CollectionBase.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGENItem.h"

class clsRECHNUNGEN_MAHNUNGEN : public pattern::Collection<clsRECHNUNGEN_MAHNUNGENItem>
{
};
