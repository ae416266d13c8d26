#pragma once
// A list of cash bookings, keyed by ID; a cash box (clsKASSE_EINSTELLUNGENItem) hands it out and is its Parent.

#include "pattern/CollectionBase.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"

class clsKASSE_BUCHUNGEN : public pattern::Collection<clsKASSE_BUCHUNGENItem>
{
};
