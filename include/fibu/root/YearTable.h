#pragma once
// A collection of a fiscal year's table in the year's context, with the year as its parent.

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <memory>

namespace fibu {

// Loaded with the statement; empty for a year without its database.
template <class Collection>
std::shared_ptr<Collection> yearTable(clsFIBUBUCHUNGSJAHRItem *year, const QString &statement)
{
    auto loaded = std::make_shared<Collection>();
    loaded->setParent(year);
    pattern::DataContext *context = year->yearContext();
    if (!context)
        return loaded;
    loaded->setContext(context);
    loaded->OpenCollection(statement);
    return loaded;
}

} // namespace fibu
