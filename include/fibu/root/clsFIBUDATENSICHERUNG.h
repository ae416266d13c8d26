#pragma once
// The backup or restore records of one client, newest first.

#include "fibu/root/MasterCollection.h"
#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"

class clsFIBUDATENSICHERUNG : public fibu::MasterCollection<clsFIBUDATENSICHERUNGItem>
{
};
