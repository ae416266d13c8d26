// A transaction a screen holds, made by a function and held by auto.
#include "dblayer/DBTransaction.h"

#include <memory>

std::unique_ptr<DBTransaction> begin(clsDbLayer &layer);

void keep(clsDbLayer &layer)
{
    auto transaction = begin(layer);
}
