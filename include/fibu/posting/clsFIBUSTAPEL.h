#pragma once
// Batches of one fiscal year's database; the year hands them out in the context of its database.

#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "pattern/CollectionBase.h"

class clsFIBUSTAPEL : public pattern::Collection<clsFIBUSTAPELItem>
{
public:
    // The pages a printout of the batches before the one with the ID BisStapelID fills, in list order: ART 0 the
    // prima nota's pages (SEITEN_PRIMANOTA), 1 the journal's (SEITEN_JOURNAL), any other 0; all batches' pages when
    // none has that ID. A printout numbers its pages on from this, so that the pages of a year run on from batch to
    // batch.
    qint32 GetStartseitenzahl(qint32 BisStapelID, qint16 ART) const;
};
