#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include "tavoro/masterdata/BankAccountRules.h"

PATTERN_TABLE_LAYOUT(clsEINSTELLUNGENItem, "EINSTELLUNGEN", "clsEINSTELLUNGEN", CLSEINSTELLUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // The saved values stay those of the load: a later save writes again every column changed
                         // since then.
                         s.setOldValuesAfterUpdate = false;
                     });

clsEINSTELLUNGENItem::clsEINSTELLUNGENItem() : ItemBase(tableLayout()) {}

qint32 clsEINSTELLUNGENItem::MONATWIRTSCHAFTSJAHR() const
{
    const qint32 month = intValue(Col_MONATWIRTSCHAFTSJAHR);
    return month >= 1 && month <= 12 ? month : 1;
}

const QVariant &clsEINSTELLUNGENItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_MONATWIRTSCHAFTSJAHR)
        return computed = MONATWIRTSCHAFTSJAHR();
    return ItemBase::getterValue(column, computed);
}

bool clsEINSTELLUNGENItem::SpendenvorlagenVollstaendig() const
{
    // -99 (none chosen) and 0 both count as missing.
    if (KZPOLITISCH()) {
        if (VORLAGESPENDENART4() < 1 || VORLAGESPENDENART5() < 1 || VORLAGESPENDENART6() < 1 ||
            VORLAGESPENDENART8() < 1)
            return false;
    }
    return VORLAGESPENDENART1() >= 1 && VORLAGESPENDENART2() >= 1 && VORLAGESPENDENART3() >= 1 &&
           VORLAGESPENDENART7() >= 1;
}

void clsEINSTELLUNGENItem::validateRules(ValCollection &messages) const
{
    // The club's bank code goes into every direct-debit file as it stands: it is never padded, so a wrong one
    // must be corrected here.
    const QString blz = BLZ().trimmed();
    if (!blz.isEmpty() && !masterdata::isBankCode(blz))
        messages.append({masterdata::bankCodeMessage(), QStringLiteral("BLZ"), vartFalscheingabe});
}
