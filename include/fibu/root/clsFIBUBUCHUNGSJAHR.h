#pragma once
// Fiscal years, as a statement selects them (a client's years by year; the root's list of all years).

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/MasterCollection.h"

class clsFIBUBUCHUNGSJAHR : public fibu::MasterCollection<clsFIBUBUCHUNGSJAHRItem>
{
};
