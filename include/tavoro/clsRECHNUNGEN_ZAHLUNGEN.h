#pragma once
// The payments received on one invoice, keyed by ID. Parent is the invoice (clsRECHNUNGENItem).

#include "tavoro/clsRECHNUNGEN_ZAHLUNGENItem.h"
#include "tavoro/CollectionBase.h"

class clsRECHNUNGEN_ZAHLUNGEN : public tavoro::Collection<clsRECHNUNGEN_ZAHLUNGENItem>
{
};
