#pragma once
// The previous generation's member files of one import, read whole and checked before anything is written: the
// eight tables of the member folder, and the settings table SETUP.DBF of the sibling folder ZENTRAL when there is
// one. A file that is missing, damaged or lacks a field the import needs, or holds a key or number the club's
// columns cannot hold, refuses the whole import, and so do files beyond what a club's old data can be together.

#include "dblayer/DbfTable.h"

#include <optional>
#include <QString>

namespace dasi {

struct OldMemberFiles
{
    // The most the files of one import hold together (the tables with their memo files and the settings), in bytes
    // and in records: the largest club's old data stay far below either. Files beyond them are refused before any
    // of them is read.
    static constexpr qint64 mostBytes = 256LL * 1024 * 1024;
    static constexpr qint64 mostRecords = 2000000;

    DbfTable adressen, eheAdr, mitgl1, eheMit1, mitgl2, eheMit2, stamm1, stamm2;
    std::optional<DbfTable> setup;

    // False, with a German reason, when a file cannot be taken; `folder` is a local path.
    bool read(const QString &folder, QString *reason);
};

} // namespace dasi
