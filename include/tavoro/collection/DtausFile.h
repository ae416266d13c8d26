#pragma once
// One DTAUS bank file: direct debits ("LK", text key 05) or credit transfers ("GK", text key 51) from or to the
// accounts of others, on one account of the club. The file is always new: it is written under a temporary name in
// a folder of its own below the chosen one (named by the date and time, ddmmyyyy_hhmm, with _2, _3, ... when a
// file of the same minute has it) and takes its name DTAUS1.TXT only when it is complete. Record E's count and sums
// come from the same whole cents and account numbers as the C records written.

#include "platform/Amount.h"

#include <QSaveFile>
#include <QStringList>
#include <memory>

namespace dtaus {

enum class Kind { Lastschrift, Gutschrift };

class clsDTAZeile;

// The club's account that collects or pays.
struct Account
{
    QString BLZ;      // 8 digits
    QString KONTO_NR; // 1 to 10 digits
    QString NAME;     // the account holder, at most 27 characters
};

// One payment: the other party's account, the amount, and up to three purpose lines of 27 characters (the
// second and third go into the record's extension parts).
struct Payment
{
    QString BLZ;
    QString KONTO_NR;
    QString NAME;
    money::Amount BETRAG;
    QStringList VZWECK;
    QString Bezeichnung; // who the payment is for, named in its error line
};

class DtausFile
{
public:
    static constexpr const char *fileName = "DTAUS1.TXT";

    DtausFile(Kind kind, Account account);
    ~DtausFile();
    DtausFile(const DtausFile &) = delete;
    DtausFile &operator=(const DtausFile &) = delete;

    // Makes the folder and starts the file with record A. False with the reason in Fehler().
    bool Begin(const QString &folder);
    // Appends one C record, or nothing, with an error line, when a value is refused (a bank code that is not 8
    // digits, an account number that is not 1 to 10 digits, an amount of 0 or less, a text longer than its field or
    // with a character the bank cannot read).
    bool Add(const Payment &payment);
    // Record E; then the file takes its name. False when it could not be written (the file is then not there).
    bool Finish();
    // Leaves no file and no empty folder behind.
    void Abort();
    // Takes a finished file back with its folder: what it pays was not booked after all.
    void Discard();

    // The path of DTAUS1.TXT in the file's folder.
    QString Path() const { return m_path; }
    QStringList Fehler() const { return m_errors; }
    qint32 Anzahl() const { return m_count; }
    money::Amount Summe() const { return m_sum; }
    qint64 SummeKontonummern() const { return m_accountSum; }
    qint64 SummeBankleitzahlen() const { return m_bankCodeSum; }

private:
    bool fail(const QString &error);
    // Appends a record; the gathered records go to the file in larger pieces, the last by flush().
    bool write(const QByteArray &record);
    bool flush();

    Kind m_kind;
    Account m_account;
    QString m_folder;
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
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

// The German reason why a bank code or an account number cannot be written; empty when it can.
QString bankCodeProblem(const QString &blz);
QString accountNumberProblem(const QString &kontoNr);

} // namespace dtaus
