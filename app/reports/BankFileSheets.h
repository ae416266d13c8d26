#pragma once
// The printed documents of a collection run's bank file: the list of the debits written and the accompanying
// sheet ("Datenträger-Begleitzettel") for the bank and for the club; the same of a manual bank file.

#include "ReportFrame.h"

#include <QString>

class clsMANUELLE_LST;

namespace collection {
struct BankFile;
struct ManualBankFile;
} // namespace collection

namespace reports {

// Three documents from what writeBankFile wrote: "Ausgeführte Lastschriften", "Begleitzettel für Institut" and
// "Begleitzettel für Einreicher". Label and serial are those of the drive the file went to (an empty label
// prints as none). Clears the spooler; the caller opens the preview.
void Bankdatei(const ReportClub &club, const collection::BankFile &file, const QString &label, qint32 serial);

// The two documents of a manual bank file: "Ausgeführte Lastschriften" with the entries of `list` at the positions
// written, and "Datenträgerbegleitzettel", the institute's accompanying sheet; the club's account and the file's
// sums. Debits and transfers print alike. Clears the spooler and opens the preview.
void ManuelleBankdatei(const ReportClub &club, clsMANUELLE_LST &list, const collection::ManualBankFile &file,
                       const QString &label, qint32 serial);

} // namespace reports
