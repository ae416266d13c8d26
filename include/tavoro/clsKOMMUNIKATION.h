#pragma once
// The communication entries of one member, without keys. Parent is the member record (an item with ADR_INR).

#include "tavoro/CollectionBase.h"
#include "tavoro/clsKOMMUNIKATIONItem.h"

class clsKOMMUNIKATION : public tavoro::Collection<clsKOMMUNIKATIONItem>
{
};
