#pragma once
// The currencies of the club (table WAEHRUNGEN), keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"

class clsWAEHRUNGEN : public pattern::Collection<clsWAEHRUNGENItem>
{
};
