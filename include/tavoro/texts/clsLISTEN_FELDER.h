#pragma once
// The columns of one grid print layout, keyed by the grid column's key. Parent is the layout.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsLISTEN_FELDERItem.h"

class clsLISTEN_FELDER : public pattern::Collection<clsLISTEN_FELDERItem>
{
public:
    using Collection::Item;
    // The row of a grid column; a key not held yet adds a new row that prints the column.
    std::shared_ptr<clsLISTEN_FELDERItem> Item(const QString &Feld);
};
