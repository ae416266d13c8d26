#pragma once
// The user groups, keyed by ID.

#include "tavoro/clsUSERGRUPPENItem.h"
#include "tavoro/CollectionBase.h"

class clsUSERGRUPPEN : public tavoro::Collection<clsUSERGRUPPENItem>
{
};
