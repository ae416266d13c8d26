#pragma once
// The address export: one line per address of the list, in list order, for spreadsheets and the mail merge of a
// word processor. Fields (the header's names too) are separated by ";" and quoted as RFC 4180 asks (a quote inside a
// field doubled), a field a spreadsheet would run as a formula is marked as text (platform/CsvCells.h), lines end in CR
// LF, and the file is UTF-8 with a byte-order mark, which spreadsheets open with the umlauts intact.

#include <QString>
#include <QStringList>

class clsADRESSEN;

namespace members::addresses {

// The header line's names: the column names the address export has always written, in their order.
QStringList addressCsvHeader();
// Writes (or overwrites) the file; false with the reason in `error` when it cannot be written.
bool writeAddressCsv(const QString &path, clsADRESSEN &list, QString &error);
// The name the save dialog proposes: "Adressen_" and today's date as yyyyMMdd.
QString proposedExportFileName();

} // namespace members::addresses
