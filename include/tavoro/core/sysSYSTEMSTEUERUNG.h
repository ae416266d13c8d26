#pragma once
// The applets of the system control window, in the table's own order, keyed by ID. The rows come with the club
// database; the system reads them and never changes them.

#include "pattern/CollectionBase.h"
#include "tavoro/core/sysSYSTEMSTEUERUNGItem.h"

class sysSYSTEMSTEUERUNG : public pattern::Collection<sysSYSTEMSTEUERUNGItem>
{
};
