/*
 * Adds up the page counts of the batches listed before a given one.
 */
#include "fibu/posting/clsFIBUSTAPEL.h"

qint32 clsFIBUSTAPEL::GetStartseitenzahl(qint32 BisStapelID, qint16 ART) const
{
    qint32 pages = 0;
    for (const pattern::ItemPtr &entry : items()) {
        const auto &batch = static_cast<const clsFIBUSTAPELItem &>(*entry);
        // The batch itself is not counted; an ID not found runs through the whole list.
        if (batch.ID() == BisStapelID)
            break;
        if (ART == 0)
            pages += batch.SEITEN_PRIMANOTA();
        else if (ART == 1)
            pages += batch.SEITEN_JOURNAL();
    }
    return pages;
}
