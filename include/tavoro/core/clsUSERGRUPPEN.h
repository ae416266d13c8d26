#pragma once
// The user groups, keyed by ID.

#include "tavoro/core/clsUSERGRUPPENItem.h"
#include "pattern/CollectionBase.h"

class clsUSERGRUPPEN : public pattern::Collection<clsUSERGRUPPENItem>
{
};
