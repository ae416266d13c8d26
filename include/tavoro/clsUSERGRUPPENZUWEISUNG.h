#pragma once
// Memberships of users in user groups, keyed by ID.

#include "tavoro/clsUSERGRUPPENZUWEISUNGItem.h"
#include "tavoro/CollectionBase.h"

class clsUSERGRUPPENZUWEISUNG : public tavoro::Collection<clsUSERGRUPPENZUWEISUNGItem>
{
};
