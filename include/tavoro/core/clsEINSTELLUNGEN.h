#pragma once
// The club's settings row. Everybody reads the settings as the first item.

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

class clsEINSTELLUNGEN : public pattern::Collection<clsEINSTELLUNGENItem>
{
};
