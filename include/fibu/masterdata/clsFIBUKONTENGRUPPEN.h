#pragma once
// Account groups of one fiscal year's database.

#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUKONTENGRUPPEN : public pattern::Collection<clsFIBUKONTENGRUPPENItem>
{
};
