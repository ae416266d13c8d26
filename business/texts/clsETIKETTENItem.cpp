#include "tavoro/texts/clsETIKETTENItem.h"

#include "tavoro/texts/clsETIKETTEN.h"

PATTERN_TABLE_LAYOUT(clsETIKETTENItem, "ETIKETTEN", "clsETIKETTEN", CLSETIKETTEN_COLUMNS,
                     [](pattern::TableLayout &s) { s.setOldValuesAfterInsert = true; });

clsETIKETTENItem::clsETIKETTENItem() : ItemBase(tableLayout()) {}

const QVariant &clsETIKETTENItem::getterValue(int column, QVariant &computed) const
{
    switch (column) {
    case Col_INNENRANDLINKS:
        return computed = INNENRANDLINKS();
    case Col_INNENRANDRECHTS:
        return computed = INNENRANDRECHTS();
    case Col_INNENRANDOBEN:
        return computed = INNENRANDOBEN();
    case Col_INNENRANDUNTEN:
        return computed = INNENRANDUNTEN();
    default:
        return ItemBase::getterValue(column, computed);
    }
}

std::shared_ptr<clsETIKETTENItem> clsETIKETTEN::Item(int Index)
{
    if (auto found = Collection::Item(Index))
        return found;
    auto format = Add(pattern::StatusNew);
    if (format)
        format->setCAPTION(QStringLiteral("Standard"));
    return format;
}
