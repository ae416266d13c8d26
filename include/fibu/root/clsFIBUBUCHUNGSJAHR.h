#pragma once
// Fiscal years, as a statement selects them (a client's years by year; the root's list of all years).

#include "fibu/root/MasterCollection.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

class clsFIBUBUCHUNGSJAHR : public fibu::MasterCollection<clsFIBUBUCHUNGSJAHRItem>
{
};
