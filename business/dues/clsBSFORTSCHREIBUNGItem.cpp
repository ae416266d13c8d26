/*
 * Binds the BSFORTSCHREIBUNG table to its item class and keeps the looked-up names of the two
 * range bounds in step with their numbers.
 */
#include "tavoro/dues/clsBSFORTSCHREIBUNGItem.h"

#include "CatalogueName.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsBSFORTSCHREIBUNGItem, "BSFORTSCHREIBUNG", "clsBSFORTSCHREIBUNG", CLSBSFORTSCHREIBUNG_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // A saved rule compares its next changes with what it saved.
                         s.setOldValuesAfterInsert = true;
                     });

clsBSFORTSCHREIBUNGItem::clsBSFORTSCHREIBUNGItem() : ItemBase(tableLayout()) {}

void clsBSFORTSCHREIBUNGItem::let(int column, const QVariant &value)
{
    // The value is stored first, then the name kept for that bound is dropped, so that the old
    // number's name is not shown beside the new number.
    ItemBase::let(column, value);
    if (column == Col_BSNR_VON)
        m_bsVon.clear();
    else if (column == Col_BSNR_BIS)
        m_bsBis.clear();
}

QString clsBSFORTSCHREIBUNGItem::keyName(QString &kept, qint32 nr, const QString &routine) const
{
    return dues::catalogueName(context(), kept, "B", nr, tableLayout().itemClass, routine);
}
