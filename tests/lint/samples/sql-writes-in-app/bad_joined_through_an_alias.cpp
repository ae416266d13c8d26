// A second file joined by a screen, its class named by an alias.
#include "dblayer/AttachedDatabase.h"

using Partner = AttachedDatabase;

bool both(clsDbLayer &club, clsDbLayer &year)
{
    Partner joined(club, year, QStringLiteral("fBuchen"), QStringLiteral("Buchen"));
    return true;
}
