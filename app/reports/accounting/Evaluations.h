#pragma once
// The accounting's evaluations of a fiscal year: what the board and the tax adviser read of the books as a whole.
// Each report fills the club's spooler and returns whether its documents are complete; the print functions further
// down also open the preview.

#include "AccountingReportKit.h"

#include <QDate>

namespace accreports {

// What the evaluations' print dialog hands to a report.
struct EvaluationChoice
{
    QDate von, bis; // the period; invalid dates: none given
    float links = 2, oben = 1, unten = 2;
    qint16 datenauswahl = 2; // 1 all bookings, 2 posted ones only, 3 unposted ones only
};

// The booked-state code of the balance query for a data selection.
qint16 bookedState(qint16 datenauswahl);

// Per account its debit and credit in the period and from the fiscal year's start to the period's end (first
// document), its opening values and its balance (second document), with subtotals per account class.
bool Summensaldenliste(const AccountingClub &club, const EvaluationChoice &choice);

// The report, then the preview when it came out complete.
bool printSummensaldenliste(const AccountingClub &club, const EvaluationChoice &choice);

} // namespace accreports
