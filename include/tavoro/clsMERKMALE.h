#pragma once
// The characteristics of one member, without keys. Parent is the member record (an item with ADR_INR).

#include "tavoro/CollectionBase.h"
#include "tavoro/clsMERKMALEItem.h"

class clsMERKMALE : public tavoro::Collection<clsMERKMALEItem>
{
};
