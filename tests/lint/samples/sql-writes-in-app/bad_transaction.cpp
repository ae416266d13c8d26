// A transaction opened by a screen.
#include "dblayer/DBTransaction.h"

void keep(clsDbLayer &layer)
{
    DBTransaction transaction(&layer);
}
