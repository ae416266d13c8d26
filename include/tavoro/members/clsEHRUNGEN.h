#pragma once
// The honours of one member, keyed by ID. Parent is the member record (an item with ADR_INR) that owns them.

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsEHRUNGENItem.h"

class clsEHRUNGEN : public pattern::Collection<clsEHRUNGENItem>
{
};
