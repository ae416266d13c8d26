#pragma once
// The ledger's invariants, which hold whatever screen or caller writes: a booking balances (its gross amount is its
// net amount plus its tax, and a tax has its tax account), is in whole cents, lies within its fiscal year and not
// after its batch's end, and nothing posted or closed changes. Here: what a save needs to know of a booking's batch and
// fiscal year, and the rules' common pieces.

#include <QDate>
#include <QString>
#include <QStringList>

class clsDbLayer;

namespace fibu {

// A batch and its fiscal year as the ledger rules see them.
struct LedgerPeriod
{
    bool batchStored = false; // the batch's row was found
    qint32 batchNr = 0;
    QDate batchBis;           // a booking may lie before the batch's start (a late receipt), not after its end
    bool batchClosed = false; // posted: nothing of it changes any more
    bool yearKnown = false;
    QString yearName;
    QDate yearVon, yearBis;
    bool yearClosed = false; // the fiscal year is closed: none of its batches or bookings changes any more
};

// The batch of that ID as its row in the year's database holds it, and its fiscal year as the master database
// holds it: the year of that ID, or the batch's when yearId is 0. Nothing of what is not found; a read that fails is
// reported and leaves the same, so a caller that must tell the two apart judges by an error scope around it.
LedgerPeriod storedPeriod(clsDbLayer *year, qint32 batchId, qint32 yearId, const QString &objekt,
                          const QString &routine);

// Whether an amount of a double column is a whole number of cents (10,005 is not).
bool wholeCents(double amount);

// Refusals of a change to what is closed.
QString closedYearRefusal(const LedgerPeriod &period);
QString closedBatchRefusal(const LedgerPeriod &period);

// "Beleg 12 vom 05.03.2025 (Getränke)": a booking as the ledger's messages name it.
QString bookingLabel(double belegNr, const QDate &belegDat, const QString &text);
// Why bookings taken over from the cash book are not deleted where the delete cannot give them back, one line of
// `labels` each: the cash book counts them as transferred, so that deleted they would stand in neither book.
QString takenOverRefusal(const QString &what, const QStringList &labels);
// What can be done about posted bookings that were to be deleted: a counter-booking in an open batch; taken over
// from the cash book, they no longer go back there.
QString postedDeleteAdvice(bool takenOver);

} // namespace fibu
