#pragma once
// Cash bookings handed over to the accounting become bookings of one of its batches: one batch booking per cash
// booking, on the cash box's cash account against the booking's contra account, and the cash booking marked posted
// (KZGEBUCHT). Both databases are written together or not at all.

#include <QtGlobal>

#include <memory>
#include <vector>

class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPELItem;
class clsKASSE_BUCHUNGENItem;
class clsKASSE_EINSTELLUNGENItem;

namespace accounts::cashbook {

// Posts the given bookings of the cash box into the saved batch of that fiscal year; bookings not handed over or
// posted already are passed over. The count posted (0 when none was to post), or -1 when nothing was written: a
// batch not saved, or a booking that the batch or the cash book refused (reported; batch, cash bookings and both
// databases then hold what they held before).
qint32 transferToBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, clsKASSE_EINSTELLUNGENItem &box,
                       const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings);

} // namespace accounts::cashbook
