#pragma once
// The fixed-asset register of one fiscal year's database; the year hands it out (Anlagen).

#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUANLAGEN : public pattern::Collection<clsFIBUANLAGENItem>
{
};
