#pragma once
// The log of one import run, in the order of its messages.

#include "dasi/clsDASIIMEX_DETAILSItem.h"

#include "pattern/CollectionBase.h"

class clsDASIIMEX_DETAILS : public pattern::Collection<clsDASIIMEX_DETAILSItem>
{
protected:
    // The messages that contain the text.
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
