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
// A new booking, not saved, in a list of its own in `held` (with `owner` as its Parent), which journalBooking
// then hands out.
std::shared_ptr<clsBJOURNALItem> newJournalBooking(std::shared_ptr<clsBJOURNAL> &held, QObject *owner);
// Deletes the booking through the journal, so that the balance of its account follows; nothing for nullptr.
void deleteJournalBooking(const std::shared_ptr<clsBJOURNALItem> &booking);

} // namespace collection
