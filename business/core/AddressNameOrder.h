#pragma once
// The order in which the runs over many members take them: by surname and first name in the German text order,
// members of one name in the order they were stored. A run reads its rows in whatever order the database finds
// them fastest (the order of the names made SQLite seek each member's departments and keys all over their tables,
// or walk all addresses for the few of one department) and puts them in this order in memory.

#include <QString>
#include <vector>

class clsDbLayer;

namespace tavoro {

// The positions of a run's rows (0 to addressRows.size() - 1) in that order, given the rowid of each row's address:
// the rows of one address, and of the addresses of one name, in the order given; an address stored meanwhile
// last. False when the order could not be read (reported under `objekt` and `routine`).
bool rowsInNameOrder(clsDbLayer &layer, const QString &objekt, const QString &routine,
                     const std::vector<qint64> &addressRows, std::vector<size_t> &positions);

} // namespace tavoro
