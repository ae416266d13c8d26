#pragma once
// The bank-code catalogue, searched by code or by bank name.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsBLZItem.h"

class clsBLZ : public tavoro::Collection<clsBLZItem>
{
protected:
    // A number selects the bank code equal to it; any other text the banks whose name contains it.
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
