#pragma once
// A list of invoices, keyed by ID. Parent is the owner that opened it, normally the payer's address record (its
// unpaid invoices); a new invoice is written for that owner's address.

#include "pattern/CollectionBase.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"

class clsRECHNUNGEN : public pattern::Collection<clsRECHNUNGENItem>
{
};
