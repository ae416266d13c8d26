#include "JournalBooking.h"

#include "tavoro/dues/clsBJOURNAL.h"

namespace collection {

std::shared_ptr<clsBJOURNALItem> journalBooking(std::shared_ptr<clsBJOURNAL> &held, QObject *owner, qint32 id)
{
    if (!held) {
        held = std::make_shared<clsBJOURNAL>();
        held->setParent(owner);
        held->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL where ID=?"), QVariantList{id});
    }
    return held->CountAll() > 0 ? held->Item(1) : nullptr;
}

} // namespace collection
