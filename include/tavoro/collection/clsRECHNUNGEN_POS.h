#pragma once
// The positions of one invoice, keyed by ID. Parent is the invoice (clsRECHNUNGENItem).

#include "pattern/CollectionBase.h"
#include "tavoro/collection/clsRECHNUNGEN_POSItem.h"

class clsRECHNUNGEN_POS : public pattern::Collection<clsRECHNUNGEN_POSItem>
{
public:
    // The number of different dues key numbers among the positions.
    qint32 BSCount() const;
    // The number of different departments among the dues keys of the positions; positions without a dues key
    // are left out. The invoice letter of one department is used below 2, the collective letter from 2 on.
    qint16 AbteilungsCount() const;
};
