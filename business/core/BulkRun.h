#pragma once
// The end of a bulk run over members (archive of former members, ended memberships, mass data maintenance, work
// duty): one entry in the change history that names the run and what it did, written inside the run's unit of
// work, then the commit.

#include <QString>

class clsApplication;

namespace pattern {
class UnitOfWork;
}

namespace tavoro {

// The history entry alone, for a run whose transaction decides by itself what stands. False when it failed.
bool writeBulkRunEntry(clsApplication &root, const QString &table, const QString &field, const QString &what,
                       const QString &result);

// The rows changed, or 0 when the entry or the commit failed: the run is then rolled back, and the error is in the
// club's collection.
qint32 finishBulkRun(clsApplication &root, pattern::UnitOfWork &work, const QString &table, const QString &field,
                     const QString &what, const QString &result, qint64 changed);

} // namespace tavoro
