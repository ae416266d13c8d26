/*
 * Marks the levels of a selection as deleted together with their criteria, and copies the criteria
 * along with a level.
 */
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"

#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

void clsSELEKTIONEN_EBENEN::Clear()
{
    // The levels stay in the collection; only their status changes.
    for (const pattern::ItemPtr &level : items())
        static_cast<clsSELEKTIONEN_EBENENItem &>(*level).Clear();
}

void clsSELEKTIONEN_EBENEN::copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target)
{
    auto &from = const_cast<clsSELEKTIONEN_EBENENItem &>(static_cast<const clsSELEKTIONEN_EBENENItem &>(source));
    auto &to = static_cast<clsSELEKTIONEN_EBENENItem &>(target);
    from.Kriterien()->CreateCopy(to.Kriterien().get(), QVariant(), true);
}
