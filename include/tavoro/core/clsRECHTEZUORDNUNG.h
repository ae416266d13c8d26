#pragma once
// The rights granted to a user, as the user item hands them out (its Parent is then that user item).

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsRECHTEZUORDNUNGItem.h"

class clsRECHTEZUORDNUNG : public pattern::Collection<clsRECHTEZUORDNUNGItem>
{
public:
    // The numbers of the granted rights in collection order, joined by "," (the program list is built from it).
    QString RechteAsString() const;
    // The area of the right NR in the catalogue; "" when there is no such right.
    QString GetBereichText(qint32 NR) const;
};
