#pragma once
// Stored selections, keyed by ID. The root holds all of them by title; screens that need one open their own by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

class clsSELEKTIONEN : public pattern::Collection<clsSELEKTIONENItem>
{
public:
    using CollectionBase::OpenCollection;
    // With ID 1 or more that selection; else SQL; else all selections by title.
    void OpenCollection(const QString &SQL = QString(), qint32 ID = 0);
    void DoAutoColIndex() { RefreshColIndex(); }

protected:
    // A copy takes the levels with their criteria and the picked addresses; the sort fields stay behind.
    void copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target) override;
};
