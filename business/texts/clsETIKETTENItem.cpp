/*
 * Keeps a label format as a row of ETIKETTEN, together with the merge rows its print run is filled
 * with. LoadDataSource fills the list that Datasource holds.
 */
#include "tavoro/texts/clsETIKETTENItem.h"

#include "MergeRowLoader.h"
#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

PATTERN_TABLE_LAYOUT(clsETIKETTENItem, "ETIKETTEN", "clsETIKETTEN", CLSETIKETTEN_COLUMNS,
                     [](pattern::TableLayout &s) { s.setOldValuesAfterInsert = true; });

clsETIKETTENItem::clsETIKETTENItem() : ItemBase(tableLayout()) {}

clsETIKETTENItem::~clsETIKETTENItem() = default;

// Made empty on the first call, without a query; later calls give the same list.
std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> clsETIKETTENItem::Datasource()
{
    if (!m_datasource) {
        m_datasource = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
        m_datasource->setParent(this);
    }
    return m_datasource;
}

void clsETIKETTENItem::LoadDataSource(QObject *Data, qint16 AdressArt)
{
    textlib::loadLabelRows(*Datasource(), Data, AdressArt, *this);
}

// The four inner margins go through their own getters, so a read by column number gives what a
// read by name gives.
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

// An index without a row adds a new format named "Standard", so a caller gets one to work with
// even from an empty table.
std::shared_ptr<clsETIKETTENItem> clsETIKETTEN::Item(int Index)
{
    if (auto found = Collection::Item(Index))
        return found;
    auto format = Add(pattern::StatusNew);
    if (format)
        format->setCAPTION(QStringLiteral("Standard"));
    return format;
}
