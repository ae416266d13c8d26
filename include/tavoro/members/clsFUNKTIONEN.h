#pragma once
// The functions of one member, keyed by ID. Parent is the member record (an item with ADR_INR) that owns them.

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsFUNKTIONENItem.h"

class clsFUNKTIONEN : public pattern::Collection<clsFUNKTIONENItem>
{
};
