#pragma once
// The one writer of the open amounts an address row carries, and their one meaning: OFFEN is what the address's own
// member account owes, OFFEN_ZAHLER what the account of its payer owes (its own where it names no other payer), both
// the debits less the credits of the journal's dues, fee and other bookings (kinds 1, 3 and 4) as they stand when
// they are written. Every write that changes an account or a payer ends with it: a booking's save and delete, the
// bank file's credits, the runs and their undos, the work duty charge, the address's own save (which writes its own
// row's amounts, reckoned here, with its derived columns, and leaves the other rows to this writer).

#include "platform/Amount.h"

#include <map>
#include <optional>
#include <QHash>
#include <QString>
#include <utility>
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

// The amounts of one write, reckoned before they are written. `addresses` are the keys of the addresses whose account
// or payer changed (any order, repeats allowed): each gets both amounts, and every address that names one of them as
// its payer gets OFFEN_ZAHLER. A save that writes the rows of some of these addresses anyway (their derived columns)
// takes their amounts (`writtenBy`) into that write, and `write` leaves those rows out: no row is written twice.
class OpenAmounts
{
public:
    // Reads the payers and the accounts' balances. `knownPayers` holds the payer (its own key where it names none)
    // of addresses whose rows the caller has just read, which are not read again. False when a read failed
    // (reported).
    bool reckon(clsDbLayer &layer, std::vector<qint32> addresses, const QString &objekt, const QString &routine,
                const std::map<qint32, qint32> &knownPayers = {});
    // OFFEN and OFFEN_ZAHLER of one of the addresses, as the columns hold them, for a caller that writes them into
    // the address's row itself: `write` leaves that row out. None for an address not reckoned.
    std::optional<std::pair<double, double>> writtenBy(qint32 address);
    // Writes every other row whose amounts differ from those reckoned; `stamping` stamps each as a save of it (null:
    // no stamp). False when the statement failed (reported).
    bool write(clsDbLayer &layer, pattern::DataContext *stamping, const QString &objekt, const QString &routine) const;

private:
    std::vector<qint32> m_addresses;         // sorted, once each
    std::map<qint32, qint32> m_payerOf;      // every row reached -> the account that pays for it
    QHash<qint32, money::Amount> m_balances; // account -> its balance
    std::vector<qint32> m_writtenByCaller;   // the rows the caller writes with their amounts
};

// Reckons and writes at once. Rows that hold their amounts already are not written. False when a statement failed
// (reported).
bool writeOpenAmounts(pattern::DataContext &context, std::vector<qint32> addresses, OpenAmountsStamp stamp,
                      const QString &objekt, const QString &routine);
// The same without a stamp, on a layer of its own.
bool writeOpenAmounts(clsDbLayer &layer, std::vector<qint32> addresses, const QString &objekt, const QString &routine);

} // namespace journal
