#pragma once
// Reading and writing the dictionary's structure table DDC, and the structure upgrade of a club database.

#include "dblayer/TableDefs.h"

#include <QString>
#include <QStringList>
#include <vector>

class clsDbLayer;

namespace basDDC {

// The tables of an area as the dictionary describes them, fields and index fields in position order.
std::vector<TableDef> readDictionary(clsDbLayer &dictionary, const QString &area, bool *ok);
// Records the structure of the database open on Quelle in the dictionary's table DDC (without area).
bool DDCErstellen(clsDbLayer &dictionary, clsDbLayer &Quelle);
// Brings tables, fields and indexes of Quelle into line with the area's dictionary tables. Nothing is dropped
// that holds data: tables and fields the dictionary lacks stay and are listed in `notes`.
bool DDCAbgleichen(const std::vector<TableDef> &target, clsDbLayer &Quelle, QStringList &notes);

} // namespace basDDC
