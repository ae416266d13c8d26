#pragma once
// A row that belongs to the record owning its collection (an invoice's positions, a selection's levels, a client's
// fiscal years and notes): it is written with that record's ID in its reference column, whatever the row's own
// value (which keeps what it held), and never before that record has an ID, so that a row saved in the same run as
// its new owner lands under the owner's new ID and no row ever belongs to no owner.

#include "pattern/ItemBase.h"

#include <optional>

namespace pattern {

class OwnedRow : public ItemBase
{
public:
    // `unsavedOwner`: the message for a row saved before its owner ("Die Rechnung muss zuerst gespeichert
    // werden.").
    OwnedRow(const TableLayout &layout, const char *ownerColumn, QString unsavedOwner);

    // The value of a property of the item that owns the row's collection; invalid, with an error entry (91, under
    // `routine` or "<property> (Get)"), when the collection has no owner item or the owner no such property.
    static QVariant ownerValue(const ItemBase &item, const QString &property, const QString &routine = QString());

protected:
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;

private:
    // The ID of the item that owns the row's collection; 0 when there is none or it has none yet.
    qint32 heldOwnerId() const;

    const int m_ownerColumn;
    const QString m_unsavedOwner;
    std::optional<qint32> m_ownerId; // the owner's ID while an insert writes the row
};

} // namespace pattern
