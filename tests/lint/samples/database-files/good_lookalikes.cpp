// Opening a club through the layer, and the words in a comment or a message, are allowed: sqlite3_open is named here.
#include "dblayer/clsDbLayer.h"

bool openClub(clsDbLayer &layer, const QString &path)
{
    return layer.OpenIt(path, false, false);
}
const char *const message = "Die Datenbank wird verdichtet (VACUUM).";
