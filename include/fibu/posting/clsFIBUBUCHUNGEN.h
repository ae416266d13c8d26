#pragma once
// Bookings of one fiscal year's database, in the order of the statement that loaded them.

#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUBUCHUNGEN : public pattern::Collection<clsFIBUBUCHUNGENItem>
{
};
