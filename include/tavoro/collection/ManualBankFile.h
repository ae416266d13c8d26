#pragma once
// The bank file of manual direct debits or transfers: the chosen open entries written into a DTAUS file and
// marked processed, as one unit; the file takes its name once the marks are committed. Names and purposes are cut
// to their fields. An entry whose account data no bank takes stays open and is named; the others are written. When
// no entry can be written, or a mark fails, no file is left and no entry is marked.

#include "tavoro/collection/DtausFile.h"

#include <vector>

class clsMANUELLE_LST;

namespace collection {

struct ManualBankFile : dtaus::WrittenFile
{
    dtaus::Account Konto;           // the club's account
    QString Bankname;               // the club's bank
    std::vector<qint32> Positionen; // the entries written, by their position in the list, in file order
    qint32 Bereitsverarbeitet = 0;  // chosen entries left out because an earlier file took them
    QStringList Fehler;             // why nothing was written
    QStringList Abgelehnt;          // the entries the file refused, each with its reason; they stay open
};

// Writes the open entries at `positions` (1-based, in that order) below `folder`: debits as a debit file, transfers
// as a credit file. Needs the right to write bank files. Errors also go to the error collection.
ManualBankFile writeManualBankFile(clsMANUELLE_LST &list, dtaus::Kind kind, const std::vector<qint32> &positions,
                                   const QString &folder);

} // namespace collection
