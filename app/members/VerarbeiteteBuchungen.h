#pragma once
// Marks the settled dues bookings of one address as processed, so that account sheets and the list of
// unprocessed bookings leave them out. The flag is one-way: nothing here sets it back.

#include <QtGlobal>

class clsApplication;

namespace members {

// For every dues key of the address whose unprocessed dues bookings (kind '1') balance to exactly 0.00, sets
// bjoKZVerarbeitet on all of them. Bookings without a dues key number are never marked. Each key is updated on its
// own; a failure (also a booking without debit or credit) ends the work for this address, the layer reports it.
void VerarbeiteteBuchungenKennzeichnen(clsApplication *application, qint32 ADR_INR);

} // namespace members
