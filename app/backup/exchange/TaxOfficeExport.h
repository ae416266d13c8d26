#pragma once
// The export for a tax audit ("Datenexport für Finanzamt..."): the current fiscal year's accounts with their
// balances and the bookings of its closed batches as semicolon-separated tables, with the index that describes
// them in the auditors' description standard, in the folder "Finanzamt/<client>/<year>/" of the club's export
// folder. A second export of the same year replaces the files.

#include "ExportClub.h"

class QWidget;

namespace exchange {

// The folder the export of that client and year writes into.
QString taxOfficeFolder(const QString &exportFolder, qint32 mandant, qint32 jahr);

// Writes the index, the two tables and, when the club keeps one, the copy of the description standard's document
// type definition into the folder held as `folder`. False with the reason when a file could not be written; the year
// is used where no fiscal year is current.
bool writeTaxOfficeFiles(const ExportClub &club, const platform::HeldFolder &folder, qint32 jahr, QString &failure);

// The command: the right, the question, the folder, the files and the message saying where they are.
void DatenExportFinanzamt(const ExportClub &club, qint32 mandant, qint32 jahr);

} // namespace exchange
