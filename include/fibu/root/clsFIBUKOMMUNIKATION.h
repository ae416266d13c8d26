#pragma once
// The communication notes of one client.

#include "fibu/root/MasterCollection.h"
#include "fibu/root/clsFIBUKOMMUNIKATIONItem.h"

class clsFIBUKOMMUNIKATION : public fibu::MasterCollection<clsFIBUKOMMUNIKATIONItem>
{
};
