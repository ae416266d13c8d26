#include "tavoro/texts/clsETIKETTENItem.h"

#include "tavoro/texts/clsETIKETTEN.h"

PATTERN_TABLE_LAYOUT(clsETIKETTENItem, "ETIKETTEN", "clsETIKETTEN", CLSETIKETTEN_COLUMNS,
                     [](pattern::TableLayout &s) { s.setOldValuesAfterInsert = true; });

clsETIKETTENItem::clsETIKETTENItem() : ItemBase(tableLayout()) {}

QVariant clsETIKETTENItem::get(int column) const
{
    switch (column) {
    case Col_INNENRANDLINKS:
        return INNENRANDLINKS();
    case Col_INNENRANDRECHTS:
        return INNENRANDRECHTS();
    case Col_INNENRANDOBEN:
        return INNENRANDOBEN();
    case Col_INNENRANDUNTEN:
        return INNENRANDUNTEN();
    default:
        return ItemBase::get(column);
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
