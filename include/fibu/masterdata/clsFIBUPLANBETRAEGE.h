#pragma once
// Planned amounts of one fiscal year's database; a rubric hands out its own.

#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUPLANBETRAEGE : public pattern::Collection<clsFIBUPLANBETRAEGEItem>
{
};
