#pragma once
// The accounting's printouts. Each report fills the club's spooler and returns whether its documents are complete;
// it never opens the preview. The entry functions further down are what the accounting window and the screens'
// print buttons call: they choose what the report needs (start pages, current batches), run it, open the preview,
// and store what the printout records of itself (page counts, prima nota pages) once it was printed whole.

#include "AccountingReportKit.h"

#include <optional>
#include <QDate>
#include <QStringList>

class clsFIBUKONTENItem;
class clsFIBUSTAPELItem;

namespace accreports {

// --- Reports -------------------------------------------------------------------------------------------------

// The posted bookings of a closed batch in double-entry form, pages numbered on from startPage.
bool Journal(const AccountingClub &club, clsFIBUSTAPELItem &batch, qint32 startPage);
// The bookings of a batch one line each; the prima nota numbers on from startPage and notes in `pnPages` the
// printed page of every booking (by booking ID), the entry log (startPage unused) does not.
bool PrimaNota(const AccountingClub &club, clsFIBUSTAPELItem &batch, qint32 startPage,
               std::vector<std::pair<qint32, qint32>> *pnPages);
bool Erfassungsprotokoll(const AccountingClub &club, clsFIBUSTAPELItem &batch);
// The accounts a batch touches with opening balances and batch postings, subtotals per account class.
bool Summenliste(const AccountingClub &club, clsFIBUSTAPELItem &batch);
// The given bookings (IDs, in this order) as the statement of an account (0: a plain list), with the selection's
// criteria ("Caption|Value") when given.
bool Kontoauszug(const AccountingClub &club, const QList<qint32> &bookingIds, qint32 account,
                 const std::optional<QStringList> &criteria);
// The chart of accounts by group for an account range.
bool Kontenplan(const AccountingClub &club, qint32 first, qint32 last);
// The client's backups (kind 1) or restores (any other kind).
bool BackupRestore(const AccountingClub &club, qint16 kind);

// What the account sheet run prints: the chosen batches, the batches above them whose figures the sheets open
// with, and the account range.
struct AccountSheetChoice
{
    QList<qint32> chosenBatches;  // record IDs, in the order chosen
    QList<qint32> earlierBatches; // record IDs of the batches listed above the topmost chosen one
    qint32 from = 1;
    qint32 to = 9999;
};
struct BookingLine;
using AccountLines = std::vector<const BookingLine *>;
// One account's sheet of its bookings in the chosen batches (opening-balance bookings first), appended to the
// spooler; pages numbered on from the account's SEITEN_KONTOBLATT.
bool Kontoblatt(const AccountingClub &club, clsFIBUKONTENItem &account, const AccountSheetChoice &choice,
                const AccountLines &bookings);

// The period and range the cost reports are printed for.
struct CostChoice
{
    QDate von, bis; // the period; an invalid date: none given
    float links = 2, oben = 1, unten = 2;
    bool buchungsnachweis = false;
    qint32 from = 1, to = 9999999;
};
// The budget of a cost centre or unit (its twelve monthly planned amounts) for the months of a period.
money::Amount XF_CalcEtat(const std::vector<money::Amount> &months, const QDate &von, const QDate &bis,
                          bool deviatingYear);
// Budget, actual and rest per cost centre (TYP 1) or cost unit (TYP 2), revenue and costs in two documents.
bool KostengruppenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice);
// Per cost centre (unit) its accounts, with a totals page and, on request, the booking evidence.
bool KostengruppenKostenartenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice);

// What the cost-type lists are printed for.
struct CostTypeChoice
{
    QList<qint32> batches; // empty: every posted batch
    QDate von, bis;
    qint32 kontoFrom = 1, kontoTo = 9999;
    qint32 from = 1, to = 9999999;
};
// Per account the debit and credit of each cost centre (TYP 1) or cost unit (TYP 2).
bool KostenartenListe(const AccountingClub &club, qint32 typ, const CostTypeChoice &choice);

// The figures a cost report works with: a period resolved against the fiscal year.
struct FiscalBounds
{
    QDate von, bis;
};
// The current fiscal year's first and last day (a deviating year's own, a calendar year's 1 January to 31
// December).
FiscalBounds fiscalBounds(const AccountingClub &club);

// --- Entry functions for the accounting window and the screens' print buttons --------------------------------

// Journal or prima nota of the closed batch with that ID: start page from the batches before it, preview; the page
// count (and the prima nota pages of the bookings) stored once the printout was printed whole.
bool printJournal(const AccountingClub &club, qint32 batchId);
bool printPrimaNota(const AccountingClub &club, qint32 batchId);
bool printErfassungsprotokoll(const AccountingClub &club, qint32 batchId);
bool printSummenliste(const AccountingClub &club, qint32 batchId);
// The VAT value sheet of the batch with that ID, posted or open, and its preview; false without such a batch or
// when the sheet came out incomplete (the preview shows what was built).
bool printUmsatzsteuerWerteblatt(const AccountingClub &club, qint32 batchId);
bool printKontoauszug(const AccountingClub &club, const QList<qint32> &bookingIds, qint32 account,
                      const std::optional<QStringList> &criteria);
bool printKontenplan(const AccountingClub &club, qint32 first, qint32 last);
bool printBackupRestore(const AccountingClub &club, qint16 kind);
// Every account sheet of the range with bookings in the chosen batches; the accounts' page numbers and the
// batches' printed marks stored, together, once every sheet was printed whole (at once when no account of the
// range had bookings in them: there is nothing to print). The preview opens unless the run was refused.
enum class SheetRun { Printed, NoBatchChosen, AlreadyPrinted, NoAccounts, Incomplete };
SheetRun printKontoblaetter(const AccountingClub &club, const AccountSheetChoice &choice);
// Sets every batch's account sheets back to unprinted and every account's page number to 0, in one transaction.
bool restartKontoblaetter(const AccountingClub &club);
bool printKostengruppenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice);
bool printKostengruppenKostenartenListe(const AccountingClub &club, qint32 typ, const CostChoice &choice);
bool printKostenartenListe(const AccountingClub &club, qint32 typ, const CostTypeChoice &choice);

} // namespace accreports
