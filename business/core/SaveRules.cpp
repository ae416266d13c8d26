/*
 * Validates an item about to be inserted or updated, and reports the first refusal through the
 * item's context.
 */
#include "tavoro/core/SaveRules.h"

#include "pattern/ItemBase.h"

namespace tavoro {

bool validForSave(pattern::ItemBase &item)
{
    const bool inserting = item.Status() == pattern::StatusNew;
    // Items in any other status, deleted ones included, pass unvalidated.
    if (!inserting && item.Status() != pattern::StatusChanged)
        return true;
    const ValCollectionPtr refused = item.Validate();
    if (refused->isEmpty())
        return true;
    item.context().ErrorHandling(13, refused->first().Beschreibung, item.layout().itemClass,
                                 inserting ? QStringLiteral("XX_Insert") : QStringLiteral("XX_Update"));
    return false;
}

} // namespace tavoro
