#pragma once
// A list's rows from a collection of the pattern: row i is the collection's item i, found through ItemAt so that a
// list whose items are completed on first use (the addresses) completes them, and only for the rows the list reads.
// A field is an item property by its name, read through the item's getter (the column list's, or the class's own);
// a value the item has no column for (a catalogue name, a combined text) is a field the screen adds with its getter.
// The rows stay in the collection's order: the grid sorts them.

#include "pattern/CollectionBase.h"
#include "platform/RowSource.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace lists {

class CollectionSource : public platform::RowSource
{
public:
    // nullptr gives a source without rows.
    explicit CollectionSource(std::shared_ptr<pattern::CollectionBase> collection);

    const std::shared_ptr<pattern::CollectionBase> &collection() const { return m_collection; }

    // A field the screen computes from the item, by a function of the item or a member function of its class
    // (&clsEHRUNGENItem::Ehrung); found before a property of the same name. ItemT is the collection's item class
    // (every item of a typed collection is one).
    template <class ItemT = pattern::ItemBase, class Getter>
    CollectionSource &addField(const QString &name, Getter getter)
    {
        static_assert(!platform::isStringExpression<std::invoke_result_t<Getter, const ItemT &>>,
                      "the getter must return a QString, not a string expression");
        return addComputed(name, [getter](const pattern::ItemBase &item) {
            return QVariant(std::invoke(getter, static_cast<const ItemT &>(item)));
        });
    }

    int RowCount() const override;
    int FieldIndex(const QString &name) const override;
    QVariant Value(int row, int field) const override;
    void ReadRow(int row, const std::vector<int> &fields, QVariant *values) const override;
    // The item's ID: a list read anew stays on the item chosen, not on its place. An item not saved yet has none.
    QVariant RowKey(int row) const override;
    int RowOfKey(const QVariant &key) const override;

private:
    CollectionSource &addComputed(const QString &name, std::function<QVariant(const pattern::ItemBase &)> getter);
    pattern::ItemPtr itemOf(int row) const;
    QVariant valueOf(const pattern::ItemBase &item, int field) const;

    std::shared_ptr<pattern::CollectionBase> m_collection;
    int m_columnCount = 0; // fields below are the layout's columns, from here on the computed ones
    std::vector<QString> m_computedNames;
    std::vector<std::function<QVariant(const pattern::ItemBase &)>> m_computed;
};

} // namespace lists
