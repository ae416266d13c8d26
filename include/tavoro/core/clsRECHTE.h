#pragma once
// The rights catalogue over the table RECHTE, keyed by ID. The catalogue rows come with the club database.

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsRECHTEItem.h"

class clsRECHTE : public pattern::Collection<clsRECHTEItem>
{
};
