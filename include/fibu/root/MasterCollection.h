#pragma once
// A collection of a table of the accounting master database: it works in the master database's context whoever
// owns it (the root, a client, a screen's own list), so that it never reads the member database by mistake.

#include "fibu/root/basAllgemein.h"
#include "pattern/CollectionBase.h"

namespace fibu {

template <class ItemT> class MasterCollection : public pattern::Collection<ItemT>
{
public:
    MasterCollection() { this->setContext(&masterContext()); }

protected:
    // An item outlives its collection (a client looked up for a moment) and still works in the master database.
    pattern::ItemPtr createItem() override
    {
        pattern::ItemPtr item = pattern::Collection<ItemT>::createItem();
        item->setContext(&masterContext());
        return item;
    }
};

} // namespace fibu
