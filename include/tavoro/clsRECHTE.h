#pragma once
// The rights catalogue over the table RECHTE, keyed by ID. The catalogue rows come with the club database.

#include "tavoro/clsRECHTEItem.h"
#include "tavoro/CollectionBase.h"

class clsRECHTE : public tavoro::Collection<clsRECHTEItem>
{
};
