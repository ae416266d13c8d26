#pragma once
// Drive queries: the free space for the error report and the debug console, and the volume label that the bank
// file writers print on the sheet accompanying a disk.

#include <QString>
#include <QtGlobal>

namespace shell {

// Space available to the current user on the drive of Pfad in MiB (with fraction); 0 when the query fails.
double GetFreeSpace(const QString &Pfad);

// The root a drive text names: ":" appended when it is shorter than 2 characters, "\" when shorter than 3, then
// its first three characters ("C" gives "C:\").
QString LaufwerksWurzel(const QString &Laufwerk);

// Serial number and volume label of the drive. Where the platform has no drive letters, a Laufwerk that names an
// existing folder is queried as it stands. The platform gives no serial number (0). When the query fails the
// label is 255 blanks.
void LaufwerksInfo(const QString &Laufwerk, quint32 &Seriennummer, QString &Label);

} // namespace shell
