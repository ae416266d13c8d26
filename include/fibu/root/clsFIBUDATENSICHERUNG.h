#pragma once
// The backup or restore records of one client, newest first.

#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"
#include "fibu/root/MasterCollection.h"

class clsFIBUDATENSICHERUNG : public fibu::MasterCollection<clsFIBUDATENSICHERUNGItem>
{
};
