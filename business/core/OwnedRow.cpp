/*
 * Puts the owner's ID into a new row at insert: beforeWrite looks it up and valueForWrite then
 * returns it for the owner column, so beforeWrite has to run first.
 */
#include "tavoro/core/OwnedRow.h"

#include "members/MemberChildRows.h"

namespace tavoro {

OwnedRow::OwnedRow(const pattern::TableLayout &layout, const char *ownerColumn, QString unsavedOwner)
    : pattern::ItemBase(layout), m_ownerColumn(layout.columnIndex(QString::fromLatin1(ownerColumn))),
      m_unsavedOwner(std::move(unsavedOwner))
{}

bool OwnedRow::beforeWrite(bool inserting)
{
    // Cleared on every write, so that an update writes the column's own value and not an ID left
    // by an earlier insert.
    m_ownerId.reset();
    if (!inserting)
        return true;
    const QString routine = QStringLiteral("XX_Insert");
    const QVariant id = members::ownerValue(*this, QStringLiteral("ID"), routine);
    if (!id.isValid())
        return false;
    if (id.toInt() < 1) {
        context().ErrorHandling(0, m_unsavedOwner, layout().itemClass, routine);
        return false;
    }
    m_ownerId = id.toInt();
    return true;
}

QVariant OwnedRow::valueForWrite(int column) const
{
    if (column == m_ownerColumn && m_ownerId)
        return *m_ownerId;
    return pattern::ItemBase::valueForWrite(column);
}

} // namespace tavoro
