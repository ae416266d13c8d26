#pragma once
// The printed documents of a collection run's bank file: the list of the debits written and the accompanying
// sheet ("Datenträger-Begleitzettel") for the bank and for the club.

#include "ReportFrame.h"

#include <QString>

namespace collection {
struct BankFile;
}

namespace reports {

// Three documents from what writeBankFile wrote: "Ausgeführte Lastschriften", "Begleitzettel für Institut" and
// "Begleitzettel für Einreicher". Label and serial are those of the drive the file went to (an empty label
// prints as none). Clears the spooler; the caller opens the preview.
void Bankdatei(const ReportClub &club, const collection::BankFile &file, const QString &label, qint32 serial);

} // namespace reports
