#pragma once
// The communication notes of one client.

#include "fibu/root/clsFIBUKOMMUNIKATIONItem.h"
#include "fibu/root/MasterCollection.h"

class clsFIBUKOMMUNIKATION : public fibu::MasterCollection<clsFIBUKOMMUNIKATIONItem>
{
};
