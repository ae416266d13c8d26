#pragma once
// The evaluations of one fiscal year's database.

#include "fibu/masterdata/clsFIBUAUSWERTUNGENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUAUSWERTUNGEN : public pattern::Collection<clsFIBUAUSWERTUNGENItem>
{
};
