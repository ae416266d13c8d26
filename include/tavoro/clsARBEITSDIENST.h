#pragma once
// The work duty entries of one department membership, keyed by ID. Parent is the membership.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsARBEITSDIENSTItem.h"

class clsARBEITSDIENST : public tavoro::Collection<clsARBEITSDIENSTItem>
{
public:
    // The hours of every entry held, whatever its status: what the membership shows as hours done.
    double Arbeitszeitstunden() const;
};
