#pragma once
// The grid print layouts of the club, keyed by the grid's key (without regard to case). Asking for a key that has
// no layout yet gives a new one with the defaults, which its first save stores.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsLISTENItem.h"

class clsLISTEN : public pattern::Collection<clsLISTENItem>
{
public:
    using Collection::Item;
    std::shared_ptr<clsLISTENItem> Item(const QString &KEY);
};
