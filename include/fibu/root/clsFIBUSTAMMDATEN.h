#pragma once
// Entries of the accounting's catalogue, as a caller's statement selects them (one kind, by number).

#include "fibu/root/clsFIBUSTAMMDATENItem.h"
#include "fibu/root/MasterCollection.h"

class clsFIBUSTAMMDATEN : public fibu::MasterCollection<clsFIBUSTAMMDATENItem>
{
};
