#pragma once
// The currencies of the club (table WAEHRUNGEN), keyed by ID.

#include "tavoro/dues/clsWAEHRUNGENItem.h"
#include "pattern/CollectionBase.h"

class clsWAEHRUNGEN : public pattern::Collection<clsWAEHRUNGENItem>
{
};
