/*
 * Adds up the hours of all entries in the collection; empty gives 0.
 */
#include "tavoro/members/clsARBEITSDIENST.h"

double clsARBEITSDIENST::Arbeitszeitstunden() const
{
    double hours = 0;
    for (const pattern::ItemPtr &item : items())
        hours += static_cast<const clsARBEITSDIENSTItem &>(*item).STUNDEN();
    return hours;
}
