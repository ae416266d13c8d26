#pragma once
// Entries of the accounting's catalogue, as a caller's statement selects them (one kind, by number).

#include "fibu/root/MasterCollection.h"
#include "fibu/root/clsFIBUSTAMMDATENItem.h"

class clsFIBUSTAMMDATEN : public fibu::MasterCollection<clsFIBUSTAMMDATENItem>
{
};
