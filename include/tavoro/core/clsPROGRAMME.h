#pragma once
// The program registry: the programs the current user may run, keyed by their NAME.

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

class clsPROGRAMME : public pattern::Collection<clsPROGRAMMEItem>
{
public:
    // Items are keyed by the trimmed NAME; the ID plays no part in the key.
    std::shared_ptr<clsPROGRAMMEItem> Add(qint16 Status, qint32 ID = 0, const QString &NAME = QString())
    {
        return typed(addItem(Status, ID, NAME));
    }
};
