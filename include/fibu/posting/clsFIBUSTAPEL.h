#pragma once
// Batches of one fiscal year's database; the year hands them out in the context of its database.

#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUSTAPEL : public pattern::Collection<clsFIBUSTAPELItem>
{
};
