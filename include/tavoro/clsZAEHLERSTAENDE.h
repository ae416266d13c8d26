#pragma once
// The meter readings of one dues-key assignment, keyed by ID. Parent is the assignment (an item with ID); a new
// reading is stored under the assignment's ID.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsZAEHLERSTAENDEItem.h"

class clsZAEHLERSTAENDE : public tavoro::Collection<clsZAEHLERSTAENDEItem>
{
};
