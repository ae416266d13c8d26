#pragma once
// The communication entries of one member, without keys. Parent is the member record (an item with ADR_INR).

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsKOMMUNIKATIONItem.h"

class clsKOMMUNIKATION : public pattern::Collection<clsKOMMUNIKATIONItem>
{
};
