#pragma once
// The honours of one member, keyed by ID. Parent is the member record (an item with ADR_INR) that owns them.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsEHRUNGENItem.h"

class clsEHRUNGEN : public tavoro::Collection<clsEHRUNGENItem>
{
};
