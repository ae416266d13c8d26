#pragma once
// The dues key progression rules (table BSFORTSCHREIBUNG), keyed by ID, in the table's own order unless the
// statement orders them.

#include "pattern/CollectionBase.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNGItem.h"

class clsBSFORTSCHREIBUNG : public pattern::Collection<clsBSFORTSCHREIBUNGItem>
{
};
