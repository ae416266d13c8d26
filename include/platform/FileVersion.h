#pragma once
// File versions of the deliverables, as the error records carry them.

#include <QString>

namespace platform {

// The version of a deliverable named by its Windows file name ("kalvera.exe", "zr_tavoro.dll"), as
// major.minor.build.revision, when that deliverable lies in the program folder; "" for anything else.
QString GetDateiVersion(const QString &fileName);

// The folder the program and its libraries were loaded from.
QString programFolder();

} // namespace platform
