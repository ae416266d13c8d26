#pragma once
// The postal-code catalogue, searched by code or by town.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsPLZItem.h"

class clsPLZ : public tavoro::Collection<clsPLZItem>
{
protected:
    // A number selects the code written exactly so; any other text the towns that contain it.
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
