#pragma once
// The marks the member account journal's bookings carry beside their amounts, each set as one unit of work: processed
// (bjoKZVerarbeitet), so that account sheets and the list of unprocessed bookings leave settled bookings out, and
// kept back for a manual invoice (ID_RECHNUNGENPOS -99). The processed flag is one-way: nothing here sets it back.

#include <QList>

class clsApplication;

namespace pattern {
class DataContext;
}

namespace members {

// For every dues key of the address whose unprocessed dues bookings (kind '1') balance to exactly 0.00, sets
// bjoKZVerarbeitet on all of them. Bookings without a dues key number are never marked. A booking without debit or
// credit ends the work for this address, keeping the keys marked before it; a failed write marks nothing (the layer
// reports it). Inside an enclosing unit of work it is part of that one.
void VerarbeiteteBuchungenKennzeichnen(clsApplication *application, qint32 ADR_INR);
// Marks the bookings of these IDs processed, all or none; false after an error.
bool markBookingsProcessed(pattern::DataContext &context, const QList<qint32> &ids);
// Keeps the bookings of these IDs offered to manual invoices (those no invoice holds yet), all or none.
bool keepForManualInvoice(pattern::DataContext &context, const QList<qint32> &ids);

} // namespace members
