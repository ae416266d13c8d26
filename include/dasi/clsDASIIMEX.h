#pragma once
// The register of import runs of a club; the root reads it with the runs of the previous generation's import
// (TYP 2) in name order.

#include "dasi/clsDASIIMEXItem.h"

#include "pattern/CollectionBase.h"

class clsDASIIMEX : public pattern::Collection<clsDASIIMEXItem>
{
protected:
    // Runs whose name or folder contain the text.
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
