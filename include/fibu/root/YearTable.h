#pragma once
// A collection of a fiscal year's table in the year's context, with the year as its parent, and the first item of
// such a look-up. Both hold the year's context, so that a year closed meanwhile refuses them with an error.

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/YearContext.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"

#include <memory>

namespace fibu {

// Loaded with the statement and its values; empty for a year without its database.
template <class Collection>
std::shared_ptr<Collection> yearTable(clsFIBUBUCHUNGSJAHRItem *year, const QString &statement,
                                      const QVariantList &values = {})
{
    auto loaded = std::make_shared<Collection>();
    loaded->setParent(year);
    std::shared_ptr<pattern::DataContext> context = year->sharedYearContext();
    if (!context)
        return loaded;
    loaded->setContext(std::move(context));
    // Without a statement the collection's own load: the whole table.
    if (values.isEmpty())
        loaded->OpenCollection(statement);
    else
        loaded->OpenCollection(statement, values);
    return loaded;
}

// The list a year keeps in `kept`, made by `load` (a yearTable) on its first use. A load that failed (a year's file
// another user or program holds) gives no list of the year: it is handed out for this use and not kept, so that the
// next use reads the table again rather than finding it empty for as long as the year stays open.
template <class Collection, class Load>
std::shared_ptr<Collection> keptList(std::shared_ptr<Collection> &kept, clsFIBUBUCHUNGSJAHRItem &year, Load load)
{
    if (kept)
        return kept;
    pattern::DataContext *context = year.yearContext();
    if (!context) {
        kept = load();
        return kept;
    }
    const pattern::ErrorScope reading(*context);
    std::shared_ptr<Collection> loaded = load();
    if (!reading.failed())
        kept = loaded;
    return loaded;
}

// The first row of the statement, loaded into `found`, as an item that outlives the list and keeps its context;
// none when there is no such row.
template <class Collection>
auto firstOf(Collection &found, const QString &statement, const QVariantList &values) -> decltype(found.Item(1))
{
    found.OpenCollection(statement, values);
    auto item = found.CountAll() > 0 ? found.Item(1) : nullptr;
    if (item)
        workWhere(*item, found);
    return item;
}

// The same in the context a year's list or item works in ...
template <class Collection>
auto firstIn(const pattern::ContextOwner &owner, const QString &statement, const QVariantList &values)
{
    Collection found;
    workWhere(found, owner);
    return firstOf(found, statement, values);
}

// ... and in a year's context itself; none without one.
template <class Collection>
auto firstIn(std::shared_ptr<pattern::DataContext> context, const QString &statement, const QVariantList &values)
{
    Collection found;
    if (!context)
        return decltype(firstOf(found, statement, values))();
    found.setContext(std::move(context));
    return firstOf(found, statement, values);
}

} // namespace fibu
