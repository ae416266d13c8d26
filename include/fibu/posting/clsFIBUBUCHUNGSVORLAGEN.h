#pragma once
// The booking templates of one fiscal year's database; the year hands them out by text (Buchungstexte), and the
// booking entry finds a template by a part of its text (GetPosByValue on "BUCHTEXT").

#include "fibu/posting/clsFIBUBUCHUNGSVORLAGENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUBUCHUNGSVORLAGEN : public pattern::Collection<clsFIBUBUCHUNGSVORLAGENItem>
{
};
