#pragma once
// Evaluation rubrics of one fiscal year's database.

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUAUSWERTUNGSGRUPPEN : public pattern::Collection<clsFIBUAUSWERTUNGSGRUPPENItem>
{
};
