#pragma once
// The postal-code catalogue, searched by code or by town.

#include "pattern/CollectionBase.h"
#include "tavoro/masterdata/clsPLZItem.h"

class clsPLZ : public pattern::Collection<clsPLZItem>
{
protected:
    // A number selects the code written exactly so; any other text the towns that contain it.
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
