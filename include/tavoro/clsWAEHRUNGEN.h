#pragma once
// The currencies of the club (table WAEHRUNGEN), keyed by ID.

#include "tavoro/clsWAEHRUNGENItem.h"
#include "tavoro/CollectionBase.h"

class clsWAEHRUNGEN : public tavoro::Collection<clsWAEHRUNGENItem>
{
};
