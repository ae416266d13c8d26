/*
 * Hands the columns of one free list to CreateCopy() with another list's columns as the target;
 * Spalten() loads on demand and is not const, hence the const_cast.
 */
#include "tavoro/selection/clsFREIELISTEN.h"

#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"

void clsFREIELISTEN::copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target)
{
    auto &from = const_cast<clsFREIELISTENItem &>(static_cast<const clsFREIELISTENItem &>(source));
    auto &to = static_cast<clsFREIELISTENItem &>(target);
    from.Spalten()->CreateCopy(to.Spalten().get(), QVariant(), true);
}
