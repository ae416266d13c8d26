#pragma once
// The rights catalogue over the table RECHTE, keyed by ID. The catalogue rows come with the club database.

#include "tavoro/core/clsRECHTEItem.h"
#include "pattern/CollectionBase.h"

class clsRECHTE : public pattern::Collection<clsRECHTEItem>
{
};
