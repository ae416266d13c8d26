#pragma once
// The bank file of manual direct debits or transfers: the chosen open entries written into a DTAUS file and
// marked processed, as one unit. When an entry is refused (account data a bank cannot take, a name or purpose too
// long for its field) or a mark fails, no file is left and no entry is marked.

#include "tavoro/collection/DtausFile.h"

#include <vector>

class clsMANUELLE_LST;

namespace collection {

struct ManualBankFile : dtaus::WrittenFile
{
    dtaus::Account Konto;         // the club's account
    QString Bankname;             // the club's bank
    std::vector<qint32> Positionen; // the entries written, by their position in the list, in file order
    qint32 Bereitsverarbeitet = 0;  // chosen entries left out because an earlier file took them
    QStringList Fehler;           // why nothing was written
};

// Writes the open entries at `positions` (1-based, in that order) below `folder`: debits as a debit file, transfers
// as a credit file. Needs the right to write bank files. Errors also go to the error collection.
ManualBankFile writeManualBankFile(clsMANUELLE_LST &list, dtaus::Kind kind, const std::vector<qint32> &positions,
                                   const QString &folder);

} // namespace collection
