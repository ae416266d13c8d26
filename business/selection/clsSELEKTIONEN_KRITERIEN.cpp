/*
 * Opens the criteria of a level, by default those of the parent level in their order, and marks
 * them as deleted on Clear.
 */
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

void clsSELEKTIONEN_KRITERIEN::OpenCollection(const QString &SQL, qint32 ID)
{
    if (ID >= 1 || !SQL.isEmpty()) {
        CollectionBase::OpenCollection(SQL, ID);
        return;
    }
    // Without a parent item the ID 0 is bound.
    const auto *level = qobject_cast<const pattern::ItemBase *>(Parent());
    CollectionBase::OpenCollection(
        QStringLiteral("Select * from SELEKTIONEN_KRITERIEN where ID_EBENE = ? ORDER BY REIHENFOLGE ASC"),
        QVariantList{level ? level->ID() : 0});
}

void clsSELEKTIONEN_KRITERIEN::Clear()
{
    for (const pattern::ItemPtr &criterion : items())
        criterion->setStatus(pattern::StatusDeleted);
}
