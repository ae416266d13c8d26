#pragma once
// The payments received on one invoice, keyed by ID. Parent is the invoice (clsRECHNUNGENItem).

#include "pattern/CollectionBase.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"

class clsRECHNUNGEN_ZAHLUNGEN : public pattern::Collection<clsRECHNUNGEN_ZAHLUNGENItem>
{
};
