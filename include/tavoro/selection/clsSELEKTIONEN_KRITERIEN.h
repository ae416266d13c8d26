#pragma once
// The criteria of one selection level, in the order of REIHENFOLGE, keyed by ID. Parent is the level.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIENItem.h"

class clsSELEKTIONEN_KRITERIEN : public pattern::Collection<clsSELEKTIONEN_KRITERIENItem>
{
public:
    using CollectionBase::OpenCollection;
    // With ID 1 or more that criterion; else SQL; else the criteria of the owning level by REIHENFOLGE.
    void OpenCollection(const QString &SQL = QString(), qint32 ID = 0);
    // Marks every criterion deleted; the next Apply deletes their rows.
    void Clear();
};
