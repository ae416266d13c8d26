#pragma once
// Memberships of users in user groups, keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsUSERGRUPPENZUWEISUNGItem.h"

class clsUSERGRUPPENZUWEISUNG : public pattern::Collection<clsUSERGRUPPENZUWEISUNGItem>
{
};
