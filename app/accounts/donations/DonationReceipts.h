#pragma once
// Donation receipts: each receipt's number is issued and stored with its bookings in one write transaction together
// with the making of its document, so that a receipt that fails leaves no number behind and two users never issue
// the same number of a year. The receipts are printed through the club's spooler (see docs/deviations.md).

#include "reports/ReportFrame.h"

#include <memory>

class clsBJOURNAL;
class clsBJOURNALItem;
class QWidget;

namespace accounts::donations {

// What one receipt run made: the receipts printed and the numbers they carry.
struct ReceiptRun
{
    int receipts = 0;
    std::vector<qint32> numbers;
};

// Whether a receipt of the booking was printed (SPENDENDRUCK holds a date).
bool hasReceiptPrinted(const clsBJOURNALItem &booking);

// The title of a single receipt of that booking ("Geldspende", "Beitrag als Spende", ...), empty when the booking's
// kind makes no single receipt.
QString singleReceiptTitle(const clsBJOURNALItem &booking, bool politicalParty);

// A single receipt of one donation: a new number of its year unless it has one (a reprint keeps it), today's print
// date. The number, 0 when nothing was printed (errors go to the club's error collection).
qint32 printSingleReceipt(const reports::ReportClub &club, clsBJOURNALItem &booking);
// The collective receipt of the booking's donor and year: every donation of that year that may stand on a receipt
// (credits, not cancelled, not marked as no donation, not in kind) on one receipt under one number.
qint32 printCollectiveReceipt(const reports::ReportClub &club, const clsBJOURNALItem &booking);
// Single receipts for every donation of the list without a print date.
ReceiptRun printAllSingleReceipts(const reports::ReportClub &club, clsBJOURNAL &donations);
// Collective receipts for every donor of the list with more than one donation between von and bis that may stand
// on a receipt; the receipt covers the donor's year of the first such donation.
ReceiptRun printAllCollectiveReceipts(const reports::ReportClub &club, clsBJOURNAL &donations, const QDateTime &von,
                                      const QDateTime &bis);

// The receipt of one booking as the user starts it from a list: the checks and questions, the choice between a
// single and a collective receipt, then the preview. Tests the right to print receipts first. True when a receipt was
// made.
bool SpendeDrucken(const reports::ReportClub &club, const std::shared_ptr<clsBJOURNALItem> &booking, QWidget *parent);

} // namespace accounts::donations
