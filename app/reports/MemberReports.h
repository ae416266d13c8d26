#pragma once
// The printouts of the member side that screens call with the business objects they print. Each one builds its
// document in the club's spooler (reports/ReportFrame.h tells who clears the spooler and who opens the preview) and
// records its errors in the club's error collection; none returns an error to its caller.

#include "ReportFrame.h"

#include <array>
#include <QList>

class clsADRESSEN;
class clsBJOURNAL;
class clsErrors;
class clsADRESSENItem;
class clsSTAMM1;
class clsSTAMM2;
class clsSOLLSTELLUNGENItem;
class clsBEITRAGSEINZUEGEItem;
class clsKASSE_EINSTELLUNGENItem;
class MemberSelection;

namespace reports {

// The record card of one member, a document of its own behind those already in the spooler. Callers clear the
// spooler before a run of cards and open the preview after the last one.
void Karteiblatt(const ReportClub &club, clsADRESSENItem &member);

// The association report: the memberships on the key date by age group (the club's ALTER1 to ALTER10) and gender,
// one block per department (Verbandsmeldung) or per association number (VerbandsmeldungVERBAND), then one over
// departments 1 to 999 and one for department 0. NurAktive 1 counts active memberships only. ADR_INRs (a selection's
// address keys) and Abteilungen (one department) are comma lists of numbers, empty for all. Clears the spooler; the
// caller opens the preview.
void Verbandsmeldung(const ReportClub &club, int NurAktive, const QDateTime &Stichtag, const QString &ADR_INRs,
                     const QString &Abteilungen);
void VerbandsmeldungVERBAND(const ReportClub &club, int NurAktive, const QDateTime &Stichtag, const QString &ADR_INRs,
                            const QString &Abteilungen);

// The members of a selection, three address lines each beside four empty columns to fill in by hand. The caller
// keeps the widths to 41 characters together; a caption wider than its column stops the list.
void ADR4Spalten(const ReportClub &club, const std::array<QString, 4> &captions, const std::array<int, 4> &widths,
                 const QString &title, MemberSelection &selection);
// The remarks text of an address (as the screen holds it, saved or not) in lines of 80 characters.
void Bemerkungen(const ReportClub &club, clsADRESSENItem &address, const QString &text);
// A simple catalogue, titled by its NAME.
void Stamm2(const ReportClub &club, clsSTAMM2 &catalogue);
// The departments with head, the head's telephone and the association number, in the collection's order.
void StammABT(const ReportClub &club, clsSTAMM1 &departments);
// The dues keys; the collection is reloaded first, ordered by department and number, and keeps that order.
void StammBS(const ReportClub &club, clsSTAMM1 &duesKeys);
// Per department the current active, passive and all memberships, within a selection when one is given, of the
// departments listed (a comma list of numbers, empty for all). Appends its document; the caller clears the spooler
// before and opens the preview after.
void MitgliederStatistik(const ReportClub &club, MemberSelection *selection, clsADRESSEN &addresses,
                         const QString &departments);

// The members of the departments AbtVon to AbtBis holding dues keys BSVon to BSBis (-1: not given), each with its
// current dues keys and their yearly amounts, the count and the total. Clears the spooler and opens the preview.
void Mitgliedsbeitrag(const ReportClub &club, qint32 BSVon, qint32 BSBis, qint32 AbtVon, qint32 AbtBis);
// Per department the dues keys in use with what their current assignments bring per instalment and per year, within
// a selection (ADR_INRs) and of chosen departments (Abteilungen), comma lists of numbers, empty for all. Clears the
// spooler; the caller opens the preview.
void Beitragsvorschau(const ReportClub &club, const QString &ADR_INRs, const QString &Abteilungen);

// The debit and credit list of the departments AbtVon to AbtBis (-1: not given): per member its address, birthday
// and age, its dues keys with yearly amount and open balance, and the members it pays for. Clears the spooler and
// opens the preview.
void SollHaben(const ReportClub &club, qint32 AbtVon, qint32 AbtBis);
// The account sheet of the bookings a member's account view shows (the collection's Parent is the member, or
// none): the bookings with their totals and balance. Clears the spooler; the caller opens the preview.
void Mitgliedskontoblatt(const ReportClub &club, clsBJOURNAL &bookings);

// The printed error report: one page per error with the club as sender, fields to fill in, system information,
// versions and the error's details, on a spooler of its own (the club's documents stay), previewed at once. It
// records nothing: a step that fails is left out. programVersion is the main program's version text.
void Fehlerbericht(const ReportClub &club, clsErrors &errors, const QString &programVersion = QString());
// The log of an import run, one line to tick off per message. Clears the spooler and opens the preview.
void Importfehlerliste(const ReportClub &club, const QStringList &meldungen);

// The list of a debit-position run: the debits booked on the members' own accounts under the account holder's
// name, the transfers to the members' payers, the totals per department and the run's total. Clears the spooler;
// the caller opens the preview.
void Sollstellungsliste(const ReportClub &club, clsSOLLSTELLUNGENItem &run);
// The error lines of a debit-position run, each with its member, birthday and age, department and dues key. Clears
// the spooler; the caller opens the preview.
void Sollstellungsfehlerliste(const ReportClub &club, clsSOLLSTELLUNGENItem &run);

// The debit list of a direct-debit run: per payer his bank account, the amounts collected for each member he pays
// for and his subtotal, then the run's total. A member whose amounts in a stored run net to zero is left out.
// Clears the spooler; the caller opens the preview.
void Abbuchungsliste(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run);
// The invoice list of an invoice run: per payer the invoiced amounts and the invoice total, then the total of all
// invoices. Clears the spooler; the caller opens the preview.
void Rechnungsliste(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run);
// The list of a dunning run: its limits and the club's fees, one line per dunned invoice with the open amount and
// level before and after, and the total still open. Clears the spooler and opens the preview.
void Mahnlauf(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run);
// The error lines of a direct-debit run, one entry per member number. Clears the spooler; the caller opens the
// preview.
void Fehlerprotokoll(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run);

// The cash report of a cash box: those of its bookings still in the cash book whose IDs are given, the opening
// stock, the sums of receipts and expenses and the new stock. With VortragSpeichern (the bookings go to the
// accounting) the new stock and the latest voucher date become the cash box's carry-forward. Clears the spooler;
// the caller opens the preview.
void Kassenbericht(const ReportClub &club, clsKASSE_EINSTELLUNGENItem &cashBox, const QList<qint32> &bookingIds,
                   bool VortragSpeichern);
// The donation bookings a donations view shows, cancelled ones left out, with their sum; Spendenjahr is the year
// in the title. Clears the spooler and opens the preview.
void Spendenliste(const ReportClub &club, clsBJOURNAL &donations, const QString &Spendenjahr);

} // namespace reports
