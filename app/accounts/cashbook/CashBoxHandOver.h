#pragma once
// Cash bookings handed over to the accounting become bookings of one of its batches: one batch booking per cash
// booking, on the cash box's cash account against the booking's contra account, and the cash booking marked posted
// (KZGEBUCHT). The accounting's transfer does the work (fibu::transferCashBook, one transaction over both files);
// here the member library's cash box is handed to it. A delete of such bookings before their batch is posted gives
// them back to the cash book (fibu::deleteGivingBack), on the member library's cash bookings.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPELItem;
class clsKASSE_BUCHUNGENItem;
class clsKASSE_EINSTELLUNGENItem;

namespace pattern {
class ItemBase;
}

namespace accounts::cashbook {

// The batch "Kassenbuchungen" of the cash-book transfer, saved.
std::shared_ptr<clsFIBUSTAPELItem> newCashBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis, const QString &yearText);
// The same batch not saved yet: the transfer saves it with the bookings it takes, so that a take-over that takes
// none leaves no empty batch, which would stop the posting of every later batch.
std::shared_ptr<clsFIBUSTAPELItem> unsavedCashBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                    const QDateTime &bis, const QString &yearText);

// Posts the given bookings of the cash box into the batch of that fiscal year (a new one is saved with them);
// bookings not handed over or
// posted already are passed over. The count posted (0 when none was to post), or -1 when nothing was written: a
// batch not saved, a booking that the batch refused, a cash booking another user took over meanwhile, or either
// file held by another user or program beyond the wait (reported; batch, cash bookings and both databases then hold
// what they held before).
qint32 handOverCashBox(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, clsKASSE_EINSTELLUNGENItem &box,
                       const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings);

// A cash booking whose batch booking the batch would refuse, and the batch booking's first reason.
struct RefusedCashBooking
{
    std::shared_ptr<clsKASSE_BUCHUNGENItem> booking;
    QString reason;
};
// Of the given bookings waiting for the transfer, those the batch would refuse (an account the year lacks, a date
// outside the batch, no text, ...), judged by the batch booking's own rules; nothing is written or kept. None when
// what the rules judge by could not be read (reported), which refuses no booking.
std::optional<std::vector<RefusedCashBooking>>
refusedByBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, const clsKASSE_EINSTELLUNGENItem &box,
               const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings);

// Deletes a batch or one of its bookings (an open batch's) through the accounting, giving the bookings taken over
// from the cash book back to the open club's cash book in the same transaction: the labels of those given back, or
// none when nothing was deleted (refused with a notice, or failed and reported), the item as it was.
std::optional<QStringList> deleteGivingBack(pattern::ItemBase &item);

} // namespace accounts::cashbook
