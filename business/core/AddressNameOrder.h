#pragma once
// The order in which the runs over many members take them: by surname and first name in the German text order,
// members of one name in the order they were stored. A run reads its rows in whatever order the database finds
// them fastest (the order of the names made SQLite seek each member's departments and keys all over their tables,
// or walk all addresses for the few of one department) and puts them in this order in memory.

#include <QHash>
#include <QString>
#include <vector>

class clsDbLayer;

namespace tavoro {

// The place of every address row (by its rowid) in that order, read from the index of the names alone; false when
// it could not be read (reported under `objekt` and `routine`). For a run over most of the club.
bool addressPlacesInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                              QHash<qint64, qint32> &places);
// The same for the address rows given alone (each once), for a run over a part of the club: SQLite sorts those
// rather than walk the names of all.
bool addressPlacesInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                              const std::vector<qint64> &addressRows, QHash<qint64, qint32> &places);

} // namespace tavoro
