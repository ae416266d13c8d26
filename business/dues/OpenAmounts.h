#pragma once
// The one writer of the open amounts an address row carries, and their one meaning: OFFEN is what the address's own
// member account owes, OFFEN_ZAHLER what the account of its payer owes (its own where it names no other payer), both
// the debits less the credits of the journal's dues, fee and other bookings (kinds 1, 3 and 4) as they stand when
// they are written. Every write that changes an account or a payer ends with it: a booking's save and delete, the
// bank file's credits, the runs and their undos, the work duty charge, the address's own save.

#include <QString>
#include <vector>

class clsDbLayer;

namespace pattern {
class DataContext;
}

namespace journal {

// How the write counts on the address rows whose amounts it changes.
enum class OpenAmountsStamp {
    // Part of a save that stamps its rows itself, or of one booking's save: the amounts are derived, the record shows
    // them read-only and its save writes them anew, so a record held elsewhere loses nothing; a stamp would refuse
    // the very record whose account took the booking.
    None,
    // A run or an undo: each row whose amounts change is stamped as a save of it.
    AsSave,
};

// `addresses` are the keys of the addresses whose account or payer changed (any order, repeats allowed): each gets
// both amounts, and every address that names one of them as its payer gets OFFEN_ZAHLER. Rows that hold their
// amounts already are not written. False when a statement failed (reported).
bool writeOpenAmounts(pattern::DataContext &context, std::vector<qint32> addresses, OpenAmountsStamp stamp,
                      const QString &objekt, const QString &routine);
// The same without a stamp, on a layer of its own.
bool writeOpenAmounts(clsDbLayer &layer, std::vector<qint32> addresses, const QString &objekt, const QString &routine);

} // namespace journal
