#pragma once
// Files attached to addresses, keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsTXOLEItem.h"

class clsTXOLE : public pattern::Collection<clsTXOLEItem>
{
protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
