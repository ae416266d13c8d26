#pragma once
// Cash bookings handed over to the accounting become bookings of one of its batches: one batch booking per cash
// booking, on the cash box's cash account against the booking's contra account, and the cash booking marked posted.
// The batch bookings and the marks are one unit of work over the year's file and the member database that holds the
// cash book (pattern::JoinedUnitOfWork): both files commit together or neither does.
//
// The accounting links no member code: the cash book is handed in as a CashBookSide, which the program builds on
// the member library's cash box.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class AttachedDatabase;
class clsDbLayer;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPELItem;

namespace fibu {

// One cash booking as its batch booking takes it.
struct CashBooking
{
    qint32 id = 0;            // ID, which the batch booking keeps (ID_KASSE_BUCHUNG)
    QDateTime voucherDate;    // BELEGDATUM
    qint32 voucherNumber = 0; // BELEGNR
    double receipts = 0;      // EINNAHMEN
    double expenses = 0;      // AUSGABEN
    qint32 contraAccount = 0; // GEGENKONTO, 0 for none
    qint32 costCentre = 0;    // NR_KOSTENSTELLE, 0 for none
    qint32 costUnit = 0;      // NR_KOSTENTRAEGER, 0 for none
    qint32 taxKey = 0;        // NR_STEUER, 0 for none
    QString text;             // BUCHUNGSTEXT
};

// The cash book as the transfer needs it. Every call reports its failures in the shared error collection.
class CashBookSide
{
public:
    virtual ~CashBookSide() = default;
    // The database that holds the cash book.
    virtual clsDbLayer *layer() = 0;
    // The cash box's account in the accounting.
    virtual qint32 cashAccount() = 0;
    // The bookings to transfer, handed over and not posted yet.
    virtual std::vector<CashBooking> bookings() = 0;
    // Marks them posted inside the transfer's unit, written through the year's connection, which reaches the cash
    // book as `cashBook`. False, with the reason reported, when one of them no longer waits (another user took it
    // over meanwhile); the transfer then does not stand.
    virtual bool markPosted(const AttachedDatabase &cashBook) = 0;
    // The transfer stood: the bookings in memory as the cash book now holds them.
    virtual void showPosted() = 0;
};

// Posts the cash book's bookings into the batch of that fiscal year: a saved one, or a new one made for the
// transfer, which is saved with the bookings (and not at all when there is none to post). The count posted (0 when
// none was to post), or -1 when nothing was written: a changed batch, a booking that the batch refused, a cash
// booking another user took over meanwhile, or either file held by another user or program beyond the wait
// (reported; batch, cash bookings and both databases then hold what they held before).
qint32 transferCashBook(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, CashBookSide &cashBook);

// Why the batch would refuse the cash booking's batch booking (an account the year lacks, a date outside the batch,
// no text, ...), judged by the batch booking's own rules; empty when it takes it. None when what the rules judge by
// could not be read (reported): a year's file another program holds refuses no booking. Nothing is written or kept.
std::optional<QString> batchRefusal(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, qint32 cashAccount,
                                    const CashBooking &booking);

} // namespace fibu
