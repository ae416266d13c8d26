#pragma once
// The program registry: the programs the current user may run, keyed by their NAME.

#include "tavoro/CollectionBase.h"
#include "tavoro/clsPROGRAMMEItem.h"

class clsPROGRAMME : public tavoro::Collection<clsPROGRAMMEItem>
{
public:
    // Items are keyed by the trimmed NAME; the ID plays no part in the key.
    std::shared_ptr<clsPROGRAMMEItem> Add(qint16 Status, qint32 ID = 0, const QString &NAME = QString())
    {
        return typed(addItem(Status, ID, NAME));
    }
};
