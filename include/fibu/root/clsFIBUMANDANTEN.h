#pragma once
// Clients of the accounting, as a statement selects them (the root's list: all by number).

#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/MasterCollection.h"

class clsFIBUMANDANTEN : public fibu::MasterCollection<clsFIBUMANDANTENItem>
{
};
