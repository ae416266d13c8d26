#pragma once
// What a fiscal year keeps of its handovers to DATEV, in its PARAMETER rows: the last settlement number, and one
// row per batch sent ("<batch ID>;<yyyy-MM-ddThh:mm:ss>;<settlement number>"), so that the next export offers the
// following number and a batch sent again is known.

#include <QDateTime>
#include <QList>
#include <QMap>

class clsDbLayer;
class clsFIBUBUCHUNGSJAHRItem;

namespace fibu {

// The batches of the year that went to DATEV before, with the time of their last export.
QMap<qint32, QDateTime> datevExportedBatches(clsDbLayer &year);
// The settlement number the year's last export used; 0 before the first.
qint32 datevLastSettlement(clsDbLayer &year);
// Notes an export of the batches under the settlement number at `when`, as one unit of work of the year; false
// (with an error entry) when it could not be written, and nothing is noted then.
bool recordDatevExport(clsFIBUBUCHUNGSJAHRItem &year, qint32 settlement, const QList<qint32> &batchIds,
                       const QDateTime &when);

} // namespace fibu
