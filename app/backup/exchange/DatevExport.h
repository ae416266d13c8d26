#pragma once
// The handover of booked bookings to the tax adviser ("Buchungen -> DATEV..."): the chosen closed batches of the
// current fiscal year into the DATEV files of a folder of their own below "DATEV/" of the club's export folder.
// The fiscal year keeps the last settlement number and which batches went out when, so that the next export
// offers the following number and a batch sent again is only sent after a warning.

#include "ExportClub.h"

#include "fibu/root/DatevRecord.h"

#include <QDateTime>
#include <QList>
#include <QMap>

class QWidget;
class clsDbLayer;

namespace exchange {

struct DatevChoice
{
    QList<qint32> batchIds;
    qint32 abrechnungsnummer = 1;
    qint32 datentraeger = 1;
};

using fibu::datevExportedBatches;
using fibu::datevLastSettlement;

// Writes the files of the chosen batches into the folder held as `folder` and records the export in the fiscal year.
// False with the reason when the client's DATEV numbers are missing, a file could not be written or the folder no
// longer lies at its path; nothing is recorded then. `count` receives the number of bookings written.
bool writeDatevFiles(const ExportClub &club, const DatevChoice &choice, const platform::HeldFolder &folder,
                     const QDateTime &when, QString &failure, int *count = nullptr);

// The command: the right, the chooser, the warning about batches sent before, the right again, the files and the
// message saying where they are.
void BuchungenAnDatev(const ExportClub &club, QWidget *parent);
// "DATEV -> Buchungen...": this version has no import from DATEV, and says so.
void BuchungenVonDatev();

} // namespace exchange
