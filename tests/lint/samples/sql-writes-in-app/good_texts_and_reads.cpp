// A read in a raw string, reads through the layer, and texts that speak of updates are no writes.
#include "dblayer/clsDbLayer.h"

const QString readNames = QStringLiteral(R"(SELECT NAME1 FROM ADRESSEN WHERE ID = ?)");
const QString progress = QStringLiteral("Update %1 von %2 wird eingespielt");
const QString caption = QStringLiteral("update");

bool names(clsDbLayer &layer)
{
    return layer.OpenRecordset(readNames, {}) != nullptr;
}

// A command's key and a computed column's name that read like SQL's words.
const char *const commands[] = {"NEW", "DELETE", "PROPERTIES"};
const char *const computed[] = {"ALTER", "MITGL_LEBEND"};
