#pragma once
// The payments received on one invoice, keyed by ID. Parent is the invoice (clsRECHNUNGENItem).

#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"
#include "pattern/CollectionBase.h"

class clsRECHNUNGEN_ZAHLUNGEN : public pattern::Collection<clsRECHNUNGEN_ZAHLUNGENItem>
{
};
