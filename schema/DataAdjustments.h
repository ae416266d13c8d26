#pragma once
// The fixed data repairs of a club database, by its area.

#include <QString>

class clsDbLayer;

namespace DataAdjustments {

bool apply(clsDbLayer &Quelle, const QString &area);

} // namespace DataAdjustments
