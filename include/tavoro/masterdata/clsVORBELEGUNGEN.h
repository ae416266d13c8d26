#pragma once
// Default values for new records. The root holds the current user's defaults; the member-side collections
// hand every new member record and every new department membership to applyDefaults.

#include "pattern/CollectionBase.h"
#include "tavoro/masterdata/clsVORBELEGUNGENItem.h"

class clsVORBELEGUNGEN : public pattern::Collection<clsVORBELEGUNGENItem>
{
public:
    // Assigns each default's value, in position order, to the new item's property that the default's field
    // names (its DBFELD in the field dictionary), converted to the property's type. A default whose field is
    // gone, whose property the item lacks or whose text does not convert is skipped without a message. An item
    // of Status 1 stays new and raises no Changed.
    void applyDefaults(pattern::ItemBase &newItem) const;
};
