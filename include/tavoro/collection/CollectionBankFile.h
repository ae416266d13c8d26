#pragma once
// The bank file of a direct-debit run: the run's protocol lines grouped into one debit per payer, written into a
// DTAUS file, the lines written booked against the members' accounts and the run locked, as one unit: when any
// of it fails nothing is booked, the run stays unlocked and no file is left. The file takes its name only after the
// bookings are committed. A debit the file refuses (a bank code or account number no bank takes, a payment booked
// since the run, a payer who is no member any more) leaves the others in the file: its lines become error lines of
// the run, and what it would have collected is open again. A run with nothing to collect writes no file and is taken
// back, so that its bookings are open for the next run. What the accompanying sheets print comes back with it.

#include "tavoro/collection/DtausFile.h"

#include <functional>
#include <optional>
#include <QDate>
#include <QStringList>
#include <vector>

class clsApplication;
class clsBEITRAGSEINZUEGEItem;

namespace collection {

// One payer's debit as it went into the file and onto the list.
struct BankFileDebit
{
    QString NAME; // the account holder, else the payer's name as the run found it
    QString BLZ;
    QString KONTO_NR;
    money::Amount BETRAG;
    QString Mitgliedsnummern; // "MNR. " and the members' numbers
    QStringList VZWECK;       // up to three purpose texts; the file takes the first two
};

struct BankFile : dtaus::WrittenFile
{
    dtaus::Account Konto; // the account collected to
    QString Bankname;
    QDateTime DATUM_ZEIT; // the run's date
    std::vector<BankFileDebit> Lastschriften;
    QStringList Fehler;         // why nothing was written
    QStringList Abgelehnt;      // the debits the file refused, each with its reason; they stay open
    bool LaufGeloescht = false; // the run collected nothing and was taken back (its row is gone)
};

// Writes the bank file of the saved direct-debit run below `folder`, reporting its progress through the run's.
// Errors also go to the error collection; a run with nothing to collect is no error. The run notes where and on
// which day its file was written (DTADATEI, DTAERSTELLT), with its bookings.
BankFile writeBankFile(clsBEITRAGSEINZUEGEItem &run, const QString &folder);

// The bank file written for the run before, as its stored row notes it, by whichever user wrote it: the day and,
// where it was noted, the file. Nothing when none was written (or the row could not be read: reported).
struct EarlierBankFile
{
    QDate Datum;
    QString Path;
};
std::optional<EarlierBankFile> earlierBankFile(const clsBEITRAGSEINZUEGEItem &run);

// The bank file that already collects what a payment would pay: a credit of `payment` on the account's dues key for
// the member (his member number) pays more than is open there, and a direct-debit run's written file collected that
// key of that member from the account. The latest such file, with its day, where it lies, what it collected of the
// key and what is still open; nothing otherwise (or when it could not be read: reported). Screens ask before they
// book such a payment: the member would pay twice.
struct CollectingBankFile
{
    QDate Datum;
    QString Path;
    money::Amount Eingezogen;
    money::Amount Offen;
};
std::optional<CollectingBankFile> bankFileCollecting(clsApplication &root, qint32 account, qint32 key, qint64 mitglNr,
                                                     money::Amount payment);

// Direct-debit runs that an earlier build locked when another run's bank file was written, though no file of their
// own was ever written (no day, no file noted, no line booked), are unlocked, so that they can be undone or given
// their own file; each run changed is stamped as a save of its row. The number unlocked; -1 when it failed
// (reported). The run list asks before it shows the runs.
qint32 unlockRunsWithoutBankFile(clsApplication &root);

// The complete files of direct-debit runs whose bookings were committed while their file still had its temporary
// name (the program ended between the commit and the rename), each given its name now; one German text per file
// saying where it is (kept under its temporary name when the rename fails). None when no run left one, or when the
// runs could not be read (reported). The run list asks before it shows the runs.
QStringList putBookedBankFilesInPlace(clsApplication &root);

// The complete files of direct-debit runs that lie under their temporary name with no run booked for them: the
// program ended after the file was written and before the run's bookings were committed, so the run is as it was
// and its next "DTAUS erzeugen" writes the same debits again. Each is removed, so that the same debits never lie
// there twice and none goes to the bank unbooked; one German text per file naming it. Looked at: the club's bank-file
// folder (DTA), the folders the runs' files were written to, and `folder` (the one a file is to be written to). Done
// under the write lock, which a run writing its file holds until its commit: a file being written is never taken
// for one left, nor is a file another club's run is writing into a folder both use
// (dtaus::DtausFile::isBeingWritten). The manual entries' files are not runs' files (dtaus::Writer) and are left
// alone. The run list asks before it shows the runs, as putBookedBankFilesInPlace.
QStringList removeUnbookedBankFiles(clsApplication &root, const QString &folder = QString());

// For tests that end the program at these moments: when the file is complete and its bookings are written, just
// before they are committed; and once they are committed, just before the file takes its name.
void setBeforeBankFileCommit(std::function<void()> hook);
void setBeforeBankFileInPlace(std::function<void()> hook);

} // namespace collection
