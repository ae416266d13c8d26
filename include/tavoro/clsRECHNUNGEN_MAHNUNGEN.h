#pragma once
// The dunning notices of one invoice, keyed by ID. Parent is the invoice (clsRECHNUNGENItem).

#include "tavoro/clsRECHNUNGEN_MAHNUNGENItem.h"
#include "tavoro/CollectionBase.h"

class clsRECHNUNGEN_MAHNUNGEN : public tavoro::Collection<clsRECHNUNGEN_MAHNUNGENItem>
{
};
