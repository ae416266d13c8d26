#pragma once
// The user groups, keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsUSERGRUPPENItem.h"

class clsUSERGRUPPEN : public pattern::Collection<clsUSERGRUPPENItem>
{
};
