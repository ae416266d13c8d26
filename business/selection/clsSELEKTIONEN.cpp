/*
 * Opens the stored selections, by default all of them sorted by TITEL, and copies a selection's
 * levels and hand-picked addresses along with it.
 */
#include "tavoro/selection/clsSELEKTIONEN.h"

#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"

void clsSELEKTIONEN::OpenCollection(const QString &SQL, qint32 ID)
{
    // The default statement applies only when neither an ID nor a statement is given.
    CollectionBase::OpenCollection(
        ID < 1 && SQL.isEmpty() ? QStringLiteral("Select * from SELEKTIONEN order by TITEL") : SQL, ID);
}

void clsSELEKTIONEN::copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target)
{
    auto &from = const_cast<clsSELEKTIONENItem &>(static_cast<const clsSELEKTIONENItem &>(source));
    auto &to = static_cast<clsSELEKTIONENItem &>(target);
    from.Ebenen()->CreateCopy(to.Ebenen().get(), QVariant(), true);
    from.Manuell()->CreateCopy(to.Manuell().get(), QVariant(), true);
}
