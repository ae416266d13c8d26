#pragma once
// The dues key progression rules (table BSFORTSCHREIBUNG), keyed by ID, in the table's own order unless the
// statement orders them.

#include "tavoro/clsBSFORTSCHREIBUNGItem.h"
#include "tavoro/CollectionBase.h"

class clsBSFORTSCHREIBUNG : public tavoro::Collection<clsBSFORTSCHREIBUNGItem>
{
};
