#pragma once
// A list of cash boxes, keyed by ID; the root hands out all of them (Kasse_Einstellungen) or those of a statement
// (Kasse_Einstellungen_Direkt).

#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "pattern/CollectionBase.h"

class clsKASSE_EINSTELLUNGEN : public pattern::Collection<clsKASSE_EINSTELLUNGENItem>
{
};
