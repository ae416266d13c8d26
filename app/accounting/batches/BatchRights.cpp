/*
 * Checks rights against the current application and hands out the accounting root, which callers
 * must test for null.
 */
#include "accounting/batches/BatchRights.h"

#include "fibu/root/basAllgemein.h"
#include "forms/RechtePruefung.h"
#include "tavoro/core/basAllgemein.h"

namespace accounting::batches {

bool mayUse(qint16 right)
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), right);
}

clsFIBUApplication *accounting()
{
    return fibu::root();
}

} // namespace accounting::batches
