#pragma once
// What a member's delete leaves to others and what stops it, on every road that deletes members (the record and the
// address list through the address's own delete, "Austritte löschen" through its statements): dues that stand on
// another account for the member, or on the member's account for others, are owed by an account that stays or would
// vanish with one that goes, and no run could collect them once the member is gone. (What becomes of the runs'
// lines that name him: collection/RunLines.h.)

#include <optional>
#include <QString>

class clsDbLayer;

namespace members {

// Why the address (its key and member number) cannot be deleted: the dues booked for it on another account (its payer
// or a former one) that do not come to 0, or the dues of other members on its own account that do not; each is named
// with its account or member and what is open, and what settles it: the bank file of the collection that collects
// it, or a counter-booking. Empty when nothing stands in the way; none when a statement failed (reported under
// objekt and routine).
std::optional<QString> duesKeepingMember(clsDbLayer &layer, qint32 adrInr, qint64 mitglNr, const QString &objekt,
                                         const QString &routine);

} // namespace members
