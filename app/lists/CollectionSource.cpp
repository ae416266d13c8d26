/*
 * Answers a list's questions about rows and fields from a collection. FieldIndex turns a name into
 * a number, and valueOf later splits the numbers again: layout columns come first, computed fields
 * after them. Rows count from 1, and a missing collection, row or field yields an empty value
 * instead of an error.
 */
#include "lists/CollectionSource.h"

namespace lists {

// The count reads the member, not the parameter, which is empty after the move; this works because
// m_collection is declared first.
CollectionSource::CollectionSource(std::shared_ptr<pattern::CollectionBase> collection)
    : m_collection(std::move(collection)), m_columnCount(m_collection ? int(m_collection->layout().columns.size()) : 0)
{}

CollectionSource &CollectionSource::addComputed(const QString &name,
                                                std::function<QVariant(const pattern::ItemBase &)> getter)
{
    // Name and getter go to the same place in two lists, so both must always grow together.
    m_computedNames.push_back(name);
    m_computed.push_back(std::move(getter));
    return *this;
}

int CollectionSource::RowCount() const
{
    return m_collection ? m_collection->CountAll() : 0;
}

int CollectionSource::FieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_computedNames.size(); ++i) {
        // With five columns the second computed field gets number 6. Of two computed fields with
        // the same name, the first added wins.
        if (m_computedNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_columnCount + int(i);
    }
    return m_collection ? m_collection->layout().propertyIndex(name) : -1;
}

pattern::ItemPtr CollectionSource::itemOf(int row) const
{
    // A row beyond the collection (items removed since the list counted them) shows nothing.
    if (!m_collection || row < 1 || row > m_collection->CountAll())
        return nullptr;
    return m_collection->ItemAt(row);
}

QVariant CollectionSource::valueOf(const pattern::ItemBase &item, int field) const
{
    if (field >= 0 && field < m_columnCount)
        return item.get(field);
    // An unknown field, -1, stays negative after the subtraction and so ends as an empty value.
    const int computed = field - m_columnCount;
    return computed >= 0 && computed < int(m_computed.size()) ? m_computed[size_t(computed)](item) : QVariant();
}

QVariant CollectionSource::Value(int row, int field) const
{
    const pattern::ItemPtr item = itemOf(row);
    return item ? valueOf(*item, field) : QVariant();
}

void CollectionSource::ReadRow(int row, const std::vector<int> &fields, QVariant *values) const
{
    // The item is fetched once for the whole row; values must have room for one entry per field.
    const pattern::ItemPtr item = itemOf(row);
    for (size_t i = 0; i < fields.size(); ++i)
        values[i] = item ? valueOf(*item, fields[i]) : QVariant();
}

QVariant CollectionSource::RowKey(int row) const
{
    const qint32 id = m_collection ? m_collection->IdAt(row) : 0;
    return id > 0 ? QVariant(id) : QVariant();
}

int CollectionSource::RowOfKey(const QVariant &key) const
{
    return m_collection && key.isValid() ? m_collection->PositionOfId(key.toInt()) : 0;
}

} // namespace lists
