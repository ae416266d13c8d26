#pragma once
// The tax keys of one fiscal year's database.

#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUSTEUERSAETZE : public pattern::Collection<clsFIBUSTEUERSAETZEItem>
{
};
