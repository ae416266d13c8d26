#pragma once
// What the child rows of a member record (honours, functions, communication entries, characteristics) and the
// meter readings of a dues-key assignment share: they read their owner through their collection's Parent.

#include "pattern/HistoryWriter.h"
#include "pattern/ItemBase.h"
#include "pattern/TableLayout.h"

#include <QString>
#include <QVariant>

namespace members {

// A property of the record that owns the item's collection, read by name; reports "<property> (Get)" (or the
// routine given) and returns an invalid value when the item has no collection, the collection no owner, or the
// owner no such property.
QVariant ownerValue(const pattern::ItemBase &item, const QString &property, const QString &routine = QString());

// The member's address key that a child row always carries: the owner's, whatever the row itself stored.
qint32 ownerAdrInr(const pattern::ItemBase &item);
// Whether the item's collection is owned by a member record; reports "ADR_INR (Get)" when not. A child row is
// never written without its member.
bool hasOwner(const pattern::ItemBase &item);

// The layout's rows belong to a member's address, which their ADR_INR names (pattern::TableLayout::owners): none is
// written for an address another user has deleted.
void belongToAddress(pattern::TableLayout &layout);

// The one history row of a deleted child row, written to the history object handed to the save, else to the
// module's shared one.
void recordDeletion(pattern::HistoryWriter *HisObject, const pattern::HistoryChange &change);

// The Name of the simple catalogue entry of the kind and number; empty text when there is none.
QString catalogueName(const QString &art, qint32 nr);

} // namespace members
