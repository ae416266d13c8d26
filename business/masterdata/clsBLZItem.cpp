#include "tavoro/masterdata/clsBLZItem.h"

PATTERN_TABLE_LAYOUT(clsBLZItem, "BLZ", "clsBLZ", CLSBLZ_COLUMNS);

clsBLZItem::clsBLZItem() : ItemBase(tableLayout()) {}

void clsBLZItem::validateRules(ValCollection &messages) const
{
    // Bank codes go into direct-debit files as they stand and are never padded: a code with fewer or more than
    // eight digits must be corrected here, as the club's own bank code is in the settings.
    if (BLZ() < 10000000 || BLZ() > 99999999)
        messages.append({QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen."), QStringLiteral("BLZ"),
                         vartFalscheingabe});
}
