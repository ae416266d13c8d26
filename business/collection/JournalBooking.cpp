/*
 * Keeps one journal booking in a list that the caller holds: read on first use, made new and
 * unsaved, or deleted by status.
 */
#include "JournalBooking.h"

#include "tavoro/dues/clsBJOURNAL.h"

namespace collection {

std::shared_ptr<clsBJOURNALItem> journalBooking(std::shared_ptr<clsBJOURNAL> &held, QObject *owner, qint32 id)
{
    // A list already held is used whatever `id` says; to read another booking, the caller resets
    // `held` first.
    if (!held) {
        held = std::make_shared<clsBJOURNAL>();
        held->setParent(owner);
        held->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL where ID=?"), QVariantList{id});
    }
    return held->CountAll() > 0 ? held->Item(1) : nullptr;
}

std::shared_ptr<clsBJOURNALItem> newJournalBooking(std::shared_ptr<clsBJOURNAL> &held, QObject *owner)
{
    held = std::make_shared<clsBJOURNAL>();
    held->setParent(owner);
    return held->Add(pattern::StatusNew);
}

void deleteJournalBooking(const std::shared_ptr<clsBJOURNALItem> &booking)
{
    if (!booking)
        return;
    booking->setStatus(pattern::StatusDeleted);
    booking->Apply();
}

} // namespace collection
