#pragma once
// The rows of the recent lists (ADRESSEN_RECENT, TXDOKUMENTE_RECENT): one row per address or letter a user opened or
// saved, naming the entry, the user and the entry's own stamp (its last writer and time of change). No item holds
// them; they are written as every row without an item is (pattern::RunInsertRow), the entry's stamp by
// pattern::WriterStamp.

#include "pattern/WriterStamp.h"

#include <QString>
#include <QVariant>

class clsDbLayer;

namespace tavoro {

enum class RecentList { Addresses, Letters };

// Writes a row of the recent list for `user`: the entry's key (an address's ADR_INR, a letter's ID) and its stamp.
// False (reported for `objekt` and `routine`) when no row was written.
bool addRecentRow(clsDbLayer &layer, RecentList list, const QVariant &entry, const QString &user,
                  const pattern::WriterStamp &entryStamp, const QString &objekt, const QString &routine);

} // namespace tavoro
