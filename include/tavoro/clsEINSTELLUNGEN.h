#pragma once
// The club's settings row. Everybody reads the settings as the first item.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsEINSTELLUNGENItem.h"

class clsEINSTELLUNGEN : public tavoro::Collection<clsEINSTELLUNGENItem>
{
};
