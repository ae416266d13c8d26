#pragma once
// The meter readings of one dues-key assignment, keyed by ID. Parent is the assignment (an item with ID); a new
// reading is stored under the assignment's ID.

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsZAEHLERSTAENDEItem.h"

class clsZAEHLERSTAENDE : public pattern::Collection<clsZAEHLERSTAENDEItem>
{
};
