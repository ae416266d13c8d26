/*
 * Ties a row to its owner, the parent object of the collection the row sits in. On an insert
 * beforeWrite checks the owner's ID and keeps it in m_ownerId; valueForWrite then supplies it for
 * the owner column, so beforeWrite has to run first. An update skips the check and leaves the
 * owner column to ItemBase.
 */
#include "pattern/OwnedRow.h"

#include "pattern/CollectionBase.h"

namespace pattern {

OwnedRow::OwnedRow(const TableLayout &layout, const char *ownerColumn, QString unsavedOwner)
    : ItemBase(layout), m_ownerColumn(layout.columnIndex(QString::fromLatin1(ownerColumn))),
      m_unsavedOwner(std::move(unsavedOwner))
{}

// Returns an invalid QVariant after reporting the error, so callers must test isValid() before
// using the result.
QVariant OwnedRow::ownerValue(const ItemBase &item, const QString &property, const QString &routine)
{
    const CollectionBase *collection = item.ParentCollection();
    const auto *owner = collection ? qobject_cast<const ItemBase *>(collection->Parent()) : nullptr;
    const int column = owner ? owner->layout().propertyIndex(property) : -1;
    if (column < 0) {
        // Error 91: the object the value is read from is not set.
        item.context().ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                     item.layout().itemClass,
                                     routine.isEmpty() ? property + QStringLiteral(" (Get)") : routine);
        return QVariant();
    }
    return owner->get(column);
}

bool OwnedRow::beforeWrite(bool inserting)
{
    // Cleared before anything can return, so that an ID kept from an earlier insert can't slip
    // into a later update.
    m_ownerId.reset();
    if (!inserting)
        return true;
    const QString routine = QStringLiteral("XX_Insert");
    const QVariant id = ownerValue(*this, QStringLiteral("ID"), routine);
    if (!id.isValid())
        return false;
    // An owner ID of 0 or -1 stops the insert with the m_unsavedOwner message; 1 passes.
    if (id.toInt() < 1) {
        context().ErrorHandling(0, m_unsavedOwner, layout().itemClass, routine);
        return false;
    }
    m_ownerId = id.toInt();
    return true;
}

const QVariant &OwnedRow::valueForWrite(int column, QVariant &computed) const
{
    // The returned reference points at the caller's `computed`, so it is valid only as long as
    // that variable.
    if (column == m_ownerColumn && m_ownerId)
        return computed = *m_ownerId;
    // Asked before its insert (whether the row it belongs to is still stored), a new row names the owner it will be
    // written under.
    if (column == m_ownerColumn && Status() == StatusNew)
        if (const qint32 owner = heldOwnerId(); owner >= 1)
            return computed = owner;
    return ItemBase::valueForWrite(column, computed);
}

// Unlike ownerValue it reports nothing: without an owner it yields 0, and valueForWrite falls back
// to ItemBase.
qint32 OwnedRow::heldOwnerId() const
{
    const CollectionBase *collection = ParentCollection();
    const auto *owner = collection ? qobject_cast<const ItemBase *>(collection->Parent()) : nullptr;
    return owner ? owner->ID() : 0;
}

} // namespace pattern
