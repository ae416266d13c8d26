#pragma once
// The work duty entries of one department membership, keyed by ID. Parent is the membership.

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsARBEITSDIENSTItem.h"

class clsARBEITSDIENST : public pattern::Collection<clsARBEITSDIENSTItem>
{
public:
    // The hours of every entry held, whatever its status: what the membership shows as hours done.
    double Arbeitszeitstunden() const;
};
