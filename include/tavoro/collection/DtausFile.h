#pragma once
// One DTAUS bank file: direct debits ("LK", text key 05) or credit transfers ("GK", text key 51) from or to the
// accounts of others, on one account of the club. The file is always new: it is written under a temporary name
// (DTAUS1.TXT.unfertig) in a folder of its own below the chosen one (named by the date and time, ddmmyyyy_hhmm, with
// _2, _3, ... when a file of the same minute has it). Finish completes it there; the caller commits what the file
// pays, then PutInPlace gives it its name DTAUS1.TXT: a file under that name always has its bookings. Record E's
// count and sums come from the same whole cents and account numbers as the C records written.

#include "platform/Amount.h"
#include "platform/HeldFolder.h"
#include "platform/LockFiles.h"

#include <memory>
#include <QFile>
#include <QStringList>

namespace dtaus {

enum class Kind { Lastschrift, Gutschrift };

class clsDTAZeile;

// The club's account that collects or pays.
struct Account
{
    QString BLZ;      // 8 digits
    QString KONTO_NR; // 1 to 10 digits
    QString NAME;     // the account holder; the file takes its first 27 characters
};

// One payment: the other party's account, the amount, and up to three purpose lines, of which the file takes the
// first 27 characters each (the second and third go into the record's extension parts).
struct Payment
{
    QString BLZ;
    QString KONTO_NR;
    QString NAME;
    money::Amount BETRAG;
    QStringList VZWECK;
    QString Bezeichnung; // who the payment is for, named in its error line
};

// Whose file it is, which its temporary name tells: a collection run's file is DTAUS1.TXT.unfertig until it is put
// in place, and the run list knows from the run whether what it pays was booked (a file no run booked is removed);
// the manual entries keep no row naming their file, so theirs is DTAUS1.TXT.manuell.unfertig, which the run list
// leaves alone.
enum class Writer { CollectionRun, ManualEntries };

class DtausFile
{
public:
    static constexpr const char *fileName = "DTAUS1.TXT";
    // The temporary name of a collection run's file: its name with this ending.
    static constexpr const char *runUnfinishedSuffix = ".unfertig";

    DtausFile(Kind kind, Account account, Writer writer = Writer::CollectionRun);
    ~DtausFile();
    DtausFile(const DtausFile &) = delete;
    DtausFile &operator=(const DtausFile &) = delete;

    // Makes the folder (an empty name is refused) and starts the file with record A. False with the reason in
    // Fehler().
    bool Begin(const QString &folder);
    // Appends one C record, or nothing, with an error line, when a value that cannot be cut is refused (a bank code
    // that is not 8 digits or begins with 0 or 9, an account number that is not 1 to 10 digits or is 0, an amount of
    // 0 or less, more than three purpose lines). Texts are cut to their fields and written in the layout's set.
    bool Add(const Payment &payment);
    // Record E: the file is complete, still under its temporary name. False when it could not be written (the file
    // is then not there).
    bool Finish();
    // Gives the finished file its name, once what it pays is committed. False when the rename failed: the file stays
    // complete under its temporary name, named in Fehler().
    bool PutInPlace();
    // The collection run's bank file at `path` (DTAUS1.TXT in its folder) whose bookings were committed, when it lies
    // only under its temporary name: the program ended between the commit and PutInPlace. Finish synced it before the
    // commit, so it is complete, and it is given its name now, where nothing lies at the name (Kept otherwise, with the
    // reason). Nothing when there is no file under the temporary name.
    enum class Left { Nothing, PutInPlace, Kept };
    static Left putInPlaceAfterCommit(const QString &path, QString *failure = nullptr);
    // Whether the file under its temporary name `unfinished` is being written: a writer holds its lock file (the
    // temporary name with "-lock", platform::LockFile) from Begin until it takes its name (a writer of another club
    // too, whose run no row of this club names). False for a file whose writer ended; the lock file such a writer
    // left is removed.
    static bool isBeingWritten(const QString &unfinished);
    // Leaves no file and no empty folder behind (a file given to PutInPlace stays, under whichever name).
    void Abort();

    // The path of DTAUS1.TXT in the file's folder.
    QString Path() const { return m_path; }
    QStringList Fehler() const { return m_errors; }
    qint32 Anzahl() const { return m_count; }
    money::Amount Summe() const { return m_sum; }
    qint64 SummeKontonummern() const { return m_accountSum; }
    qint64 SummeBankleitzahlen() const { return m_bankCodeSum; }

private:
    static Left putInPlace(const QString &unfinished, const QString &path, QString *failure);
    bool fail(const QString &error);
    // The file's name while it is written.
    QString unfinishedName() const;
    // Appends a record; the gathered records go to the file in larger pieces, the last by flush().
    bool write(const QByteArray &record);
    bool flush();

    Kind m_kind;
    Account m_account;
    QString m_unfinishedSuffix;
    platform::HeldFolder m_parent; // the folder chosen, the file's folder lies in
    platform::HeldFolder m_folder; // the file's own folder, made by this writer, which the file is written through
    QString m_folderName;
    QString m_path;
    std::unique_ptr<QFile> m_file; // the file under its temporary name
    platform::LockFile m_lock;     // held from Begin until the file takes its name or is given up
    bool m_finished = false;
    std::unique_ptr<clsDTAZeile> m_record; // the fields every C record shares, set once
    QByteArray m_pending;
    QStringList m_errors;
    qint32 m_count = 0;
    money::Amount m_sum;
    qint64 m_accountSum = 0;
    qint64 m_bankCodeSum = 0;
};

// What callers keep of a finished file: where it is and the sums of record E (for the accompanying sheets).
struct WrittenFile
{
    bool ok = false;
    QString Path; // DTAUS1.TXT in its folder
    money::Amount Summe;
    qint64 SummeKontonummern = 0;
    qint64 SummeBankleitzahlen = 0;

    void takeFrom(const DtausFile &file);
};

} // namespace dtaus
