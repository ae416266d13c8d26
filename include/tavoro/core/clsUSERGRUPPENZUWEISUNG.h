#pragma once
// Memberships of users in user groups, keyed by ID.

#include "tavoro/core/clsUSERGRUPPENZUWEISUNGItem.h"
#include "pattern/CollectionBase.h"

class clsUSERGRUPPENZUWEISUNG : public pattern::Collection<clsUSERGRUPPENZUWEISUNGItem>
{
};
