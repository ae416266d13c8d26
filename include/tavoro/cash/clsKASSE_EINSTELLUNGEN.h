#pragma once
// A list of cash boxes, keyed by ID; the root hands out all of them (Kasse_Einstellungen) or those of a statement
// (Kasse_Einstellungen_Direkt).

#include "pattern/CollectionBase.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

class clsKASSE_EINSTELLUNGEN : public pattern::Collection<clsKASSE_EINSTELLUNGENItem>
{
};
