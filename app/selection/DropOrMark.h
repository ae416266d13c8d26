#pragma once
// Removing a child row on a page of the selection editor: a row added since the editor opened leaves its collection
// without trace (the later rows keep positions that match their ColIndex), a stored one is marked deleted so that
// the selection's save deletes it.

#include "pattern/ItemBase.h"

namespace selectionscreens {

template <class Collection, class Item> void dropOrMark(Collection &collection, Item &item)
{
    if (item.Status() == pattern::StatusNew) {
        collection.Remove(item.ColIndex());
        collection.RefreshColIndex();
    } else {
        item.setStatus(pattern::StatusDeleted);
    }
}

} // namespace selectionscreens
