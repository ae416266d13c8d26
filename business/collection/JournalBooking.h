#pragma once
// The journal booking that a dunning notice (its fee) or a payment (its credit) points to.

#include <memory>
#include <QObject>

class clsBJOURNAL;
class clsBJOURNALItem;

namespace collection {

// Loads the booking with the ID into `held` (with `owner` as its Parent) when `held` is empty; the first row
// held, or nullptr when there is none.
std::shared_ptr<clsBJOURNALItem> journalBooking(std::shared_ptr<clsBJOURNAL> &held, QObject *owner, qint32 id);

} // namespace collection
