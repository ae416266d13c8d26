#pragma once
// The club's label and card formats in table order: item 1 is the address labels' format, item 2 the membership
// cards'. A position without a format gives a new one named "Standard".

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsETIKETTENItem.h"

class clsETIKETTEN : public pattern::Collection<clsETIKETTENItem>
{
public:
    using Collection::Item;
    std::shared_ptr<clsETIKETTENItem> Item(int Index);
};
