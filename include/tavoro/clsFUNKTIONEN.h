#pragma once
// The functions of one member, keyed by ID. Parent is the member record (an item with ADR_INR) that owns them.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsFUNKTIONENItem.h"

class clsFUNKTIONEN : public tavoro::Collection<clsFUNKTIONENItem>
{
};
