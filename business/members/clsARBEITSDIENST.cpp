#include "tavoro/clsARBEITSDIENST.h"

double clsARBEITSDIENST::Arbeitszeitstunden() const
{
    double hours = 0;
    for (const tavoro::ItemPtr &item : items())
        hours += static_cast<const clsARBEITSDIENSTItem &>(*item).STUNDEN();
    return hours;
}
