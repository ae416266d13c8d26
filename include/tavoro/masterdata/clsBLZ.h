#pragma once
// The bank-code catalogue, searched by code or by bank name.

#include "pattern/CollectionBase.h"
#include "tavoro/masterdata/clsBLZItem.h"

class clsBLZ : public pattern::Collection<clsBLZItem>
{
protected:
    // A number selects the bank code equal to it; any other text the banks whose name contains it.
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
