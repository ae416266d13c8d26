#pragma once
// The users of the program, keyed by their trimmed login (keys compare without regard to case).

#include "pattern/CollectionBase.h"
#include "tavoro/core/clsUSERItem.h"

class clsUSER : public pattern::Collection<clsUSERItem>
{
public:
    std::shared_ptr<clsUSERItem> Add(qint16 Status, qint32 ID = 0, const QString &LOGIN = QString())
    {
        return typed(addItem(Status, ID, LOGIN));
    }
};
