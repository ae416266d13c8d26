#pragma once
// Entries of text document histories, keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsTXHISTORIEItem.h"

class clsTXHISTORIE : public pattern::Collection<clsTXHISTORIEItem>
{
protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
