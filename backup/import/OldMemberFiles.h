#pragma once
// The previous generation's member files of one import, read whole and checked before anything is written: the
// eight tables of the member folder, and the settings table SETUP.DBF of the sibling folder ZENTRAL when there is
// one. A file that is missing, damaged or lacks a field the import needs, or holds a key or number the club's
// columns cannot hold, refuses the whole import.

#include "dblayer/DbfTable.h"

#include <optional>
#include <QString>

namespace dasi {

struct OldMemberFiles
{
    DbfTable adressen, eheAdr, mitgl1, eheMit1, mitgl2, eheMit2, stamm1, stamm2;
    std::optional<DbfTable> setup;

    // False, with a German reason, when a file cannot be taken; `folder` is a local path.
    bool read(const QString &folder, QString *reason);
};

} // namespace dasi
