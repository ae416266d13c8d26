#pragma once
// A booking taken over from the cash book into a batch that is not posted yet goes back to the cash book when it
// is deleted, alone or with its batch: its cash booking stands there again as handed over, and the next take-over
// offers it again, so that a take-over into the wrong batch can be taken back and taken over into the right one.
// The delete and the cash booking's mark are one unit of work over the year's file and the member database that
// holds the cash book (pattern::JoinedUnitOfWork): both files commit together or neither does. What is posted is not
// given back; its delete is refused as every change of what is posted.
//
// The accounting links no member code: the cash book is handed in as a CashBookReturn, which the program builds on
// the member library.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

class AttachedDatabase;
class clsDbLayer;

namespace pattern {
class ItemBase;
}

namespace fibu {

// The cash book as a delete gives it its bookings back. Every call reports its failures in the shared error
// collection.
class CashBookReturn
{
public:
    virtual ~CashBookReturn() = default;
    // The database that holds the cash book.
    virtual clsDbLayer *layer() = 0;
    // Marks the cash bookings of those IDs handed over and waiting again, written through the year's connection,
    // which reaches the cash book as `cashBook`. False, with the reason reported, when one of them is no longer
    // taken over (another user gave it back meanwhile); the delete then does not stand.
    virtual bool giveBack(const AttachedDatabase &cashBook, const std::vector<qint32> &ids) = 0;
};

// What a delete of bookings taken over from the cash book gives back: the cash bookings' IDs and their batch bookings
// as the ledger's messages name them. The batch and its bookings note into it while a delete gives back
// (clsFIBUSTAPELItem::giveBackInto).
struct GivenBack
{
    std::vector<qint32> cashBookings;
    QStringList labels;
};

// Deletes a batch (clsFIBUSTAPELItem) or one booking (clsFIBUBUCHUNGENItem) of an open batch; the bookings it takes
// that were taken over from the cash book go back to the cash book in the same transaction. The labels of those
// given back (empty when there were none), or none when nothing was deleted: refused with a notice (a batch posted
// or changed meanwhile), or failed (reported). The item keeps its status then.
std::optional<QStringList> deleteGivingBack(pattern::ItemBase &item, CashBookReturn &cashBook);

// What the user is told of the bookings a delete gave back: where they stand now and what offers them again.
QString givenBackNotice(const QStringList &labels);

} // namespace fibu
