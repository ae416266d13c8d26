#pragma once
// What the going of journal bookings leaves to mend, for every road that takes bookings out (a booking's delete, the
// undo of a debit-position or collection run). A payment that settles a dues key marks the key's bookings processed,
// and a collection then counts only the unprocessed ones: so the processed bookings of a key must come to 0. Where a
// removed booking was one of them (a debit a later payment settled, or that payment), the key is no longer settled:
// its processed bookings are open again, and a collection counts the payment against the next debit instead of
// collecting that debit in full. Then the open amounts of the accounts follow the journal.

#include "tavoro/dues/OpenAmounts.h"

#include "platform/Amount.h"

#include <map>
#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

class clsDbLayer;

namespace pattern {
class DataContext;
}

namespace journal {

class RemovedBookings
{
public:
    // The bookings `where` selects (a condition on BJOURNAL, its values bound to its "?"), read before they go.
    // False when the statement failed (reported).
    bool read(clsDbLayer &layer, const QString &where, const QVariantList &values, const QString &objekt,
              const QString &routine);
    // One booking held in memory, before it goes: its account, dues key, kind, processed mark and debit less credit.
    void add(qint32 account, qint32 key, const QString &art, bool processed, const money::Amount &balance);

    // Once they went: every key they left unsettled is open again (its processed bookings unmarked, stamped as a save
    // of each), and the open amounts of their accounts are written. False when a statement failed (reported).
    bool mend(pattern::DataContext &context, OpenAmountsStamp stamp, const QString &objekt, const QString &routine);

private:
    // Per account and dues key: what the processed bookings of the open kinds among the removed came to.
    std::map<std::pair<qint32, qint32>, money::Amount> m_processed;
    std::vector<qint32> m_accounts;
};

// Deletes the bookings `where` selects and mends what their going leaves (RemovedBookings), the accounts' open amounts
// stamped as a save of each row; for the undo of a run. False when a statement failed (reported).
bool removeBookings(pattern::DataContext &context, const QString &where, const QVariantList &values,
                    const QString &objekt, const QString &routine);

} // namespace journal
