#pragma once
// The characteristics of one member, without keys. Parent is the member record (an item with ADR_INR).

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsMERKMALEItem.h"

class clsMERKMALE : public pattern::Collection<clsMERKMALEItem>
{
};
