#include "tavoro/masterdata/clsBLZItem.h"

#include "tavoro/masterdata/BankAccountRules.h"

PATTERN_TABLE_LAYOUT(clsBLZItem, "BLZ", "clsBLZ", CLSBLZ_COLUMNS);

clsBLZItem::clsBLZItem() : ItemBase(tableLayout()) {}

void clsBLZItem::validateRules(ValCollection &messages) const
{
    // Bank codes go into direct-debit files as they stand and are never padded: a code with fewer or more than
    // eight digits must be corrected here, as the club's own bank code is in the settings.
    if (!masterdata::isBankCode(QString::number(BLZ())))
        messages.append({masterdata::bankCodeMessage(), QStringLiteral("BLZ"), vartFalscheingabe});
}
