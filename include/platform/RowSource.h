#pragma once
// Where a list's rows come from when the list reads them itself instead of a screen filling them: a count, fields
// found by name, a field's value of a row read when the list needs it, and optionally an order the source can put
// its rows in itself (a statement's ORDER BY) so that the list need not read every row to sort them. Rows are
// counted from 1. Widgets free, so that the adapters over collections and statements need no widgets either.

#include <functional>
#include <memory>
#include <QString>
#include <QStringBuilder>
#include <Qt>
#include <QVariant>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// A getter that joins texts must return a QString: the expression QStringBuilder makes of a + b would hold its
// parts, which are gone when the getter returns.
template <class T> inline constexpr bool isStringExpression = false;
template <class A, class B> inline constexpr bool isStringExpression<QStringBuilder<A, B>> = true;

// One key of an order a source puts its rows in: a field by its index and the direction.
struct RowSourceSortKey
{
    int field = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const RowSourceSortKey &) const = default;
};

class RowSource
{
public:
    virtual ~RowSource() = default;

    // The number of rows the source holds now.
    virtual int RowCount() const = 0;
    // The index of a field by its name, without regard to case; -1 when the source has no such field.
    virtual int FieldIndex(const QString &name) const = 0;
    // A field's value of a row (1-based); null outside the rows or for an unknown field.
    virtual QVariant Value(int row, int field) const = 0;
    // The values of several fields of one row (values[i] for fields[i]). Sources that find a row once for all its
    // fields override it; by default it asks Value for each.
    virtual void ReadRow(int row, const std::vector<int> &fields, QVariant *values) const;
    // The reader is about to need every row from first to last (1-based, inclusive): a source that reads in pages
    // reads them in one go.
    virtual void ReadAhead(int /*first*/, int /*last*/) const {}
    // Puts the rows in this order (no keys: the source's own order), so that row i is the i-th in that order; false
    // when the source cannot, and the reader sorts itself.
    virtual bool SortRows(const std::vector<RowSourceSortKey> & /*keys*/) { return false; }
    // Forgets what it has read, so that the next reads see the data as they are now (keeping its order).
    virtual void Reread() {}
    // The key of what a row shows (a row's ID), by which a list read anew finds the row the user chose again,
    // wherever it stands then; null for a source without keys, whose rows are found again by their place.
    virtual QVariant RowKey(int /*row*/) const { return {}; }
    // The row that shows what has this key now; 0 when none does.
    virtual int RowOfKey(const QVariant & /*key*/) const { return 0; }
};

// A source over objects a screen holds itself (a log read from a file, a list of its own): the rows are found by
// position, and each field is a member or a getter of the object. Fields are found by the names they were added
// under.
template <class Object> class ObjectRowSource : public RowSource
{
public:
    // count gives the number of rows now, objectAt the object of a row (1-based; nullptr when there is none).
    ObjectRowSource(std::function<int()> count, std::function<std::shared_ptr<Object>(int)> objectAt)
        : m_count(std::move(count)), m_objectAt(std::move(objectAt))
    {}

    // A getter: a function of the object, or a member function such as &Object::Text.
    template <class Getter, class = std::enable_if_t<!std::is_member_object_pointer_v<Getter>>>
    ObjectRowSource &addField(const QString &name, Getter getter)
    {
        static_assert(!isStringExpression<std::invoke_result_t<Getter, const Object &>>,
                      "the getter must return a QString, not a string expression");
        m_names.push_back(name);
        m_getters.push_back([getter](const Object &object) { return QVariant(std::invoke(getter, object)); });
        return *this;
    }
    // A member such as &Object::NR.
    template <class Member, class = std::enable_if_t<!std::is_function_v<Member>>>
    ObjectRowSource &addField(const QString &name, Member Object::*member)
    {
        m_names.push_back(name);
        m_getters.push_back([member](const Object &object) { return QVariant::fromValue(object.*member); });
        return *this;
    }

    int RowCount() const override { return m_count(); }
    int FieldIndex(const QString &name) const override
    {
        for (size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
    QVariant Value(int row, int field) const override
    {
        const std::shared_ptr<Object> object = objectOf(row);
        return object && known(field) ? m_getters[size_t(field)](*object) : QVariant();
    }
    void ReadRow(int row, const std::vector<int> &fields, QVariant *values) const override
    {
        const std::shared_ptr<Object> object = objectOf(row);
        for (size_t i = 0; i < fields.size(); ++i)
            values[i] = object && known(fields[i]) ? m_getters[size_t(fields[i])](*object) : QVariant();
    }

private:
    std::shared_ptr<Object> objectOf(int row) const { return row >= 1 && row <= m_count() ? m_objectAt(row) : nullptr; }
    bool known(int field) const { return field >= 0 && field < int(m_getters.size()); }

    std::function<int()> m_count;
    std::function<std::shared_ptr<Object>(int)> m_objectAt;
    std::vector<QString> m_names;
    std::vector<std::function<QVariant(const Object &)>> m_getters;
};

} // namespace platform
