#pragma once
// The bank file of a direct-debit run: the run's protocol lines grouped into one debit per payer, written into a
// DTAUS file, the lines written booked against the members' accounts and the run locked, as one unit: when any
// of it fails nothing is booked, the run stays unlocked and no file is left. What the accompanying sheets print
// comes back with it.

#include "tavoro/collection/DtausFile.h"

#include <vector>

class clsBEITRAGSEINZUEGEItem;

namespace collection {

// One payer's debit as it went into the file and onto the list.
struct BankFileDebit
{
    QString NAME;       // the account holder, else the payer's name as the run found it
    QString BLZ;
    QString KONTO_NR;
    money::Amount BETRAG;
    QString Mitgliedsnummern; // "MNR. " and the members' numbers
    QStringList VZWECK;       // up to three purpose texts; the file takes the first two
};

struct BankFile : dtaus::WrittenFile
{
    dtaus::Account Konto;  // the account collected to
    QString Bankname;
    QDateTime DATUM_ZEIT;  // the run's date
    std::vector<BankFileDebit> Lastschriften;
    QStringList Fehler;    // why nothing was written
};

// Writes the bank file of the saved direct-debit run below `folder`. Errors also go to the error collection.
BankFile writeBankFile(clsBEITRAGSEINZUEGEItem &run, const QString &folder);

} // namespace collection
