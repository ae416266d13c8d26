#pragma once
// The printouts the batch screens offer: of a batch its entry log, prima nota, journal, totals list and VAT value
// sheet, and of the bookings view the list of the bookings shown. They print on the open club's spooler, so the
// program registers them at its start; an entry whose printout is not registered stays disabled and says why.

#include <functional>
#include <QList>
#include <QtGlobal>

namespace accounting::batches {

struct BatchPrinters
{
    // Each prints the batch of that record ID and opens the preview; false when it was not printed whole.
    using OfBatch = std::function<bool(qint32 batchId)>;
    OfBatch erfassungsprotokoll, primaNota, journal, summenliste, umsatzsteuerWerteblatt;
    // The bookings of those record IDs, in this order, as the list "Buchungen", in the preview.
    std::function<bool(const QList<qint32> &bookingIds)> bookingList;
};

void setBatchPrinters(BatchPrinters printers);
const BatchPrinters &batchPrinters();

} // namespace accounting::batches
