#pragma once
// Posting a batch: every booking of it marked posted, the batch closed by the logged-in user, the last-posted date
// of each account it touches moved to the batch's end, and, for a client that keeps open items, the member-side
// rows of its member-linked bookings written (account journal rows, invoice payments, donations).
//
// The accounting links no member code: the member side is handed in as a PostingMemberSide, which the program
// builds on the member library's own services. The year's file is joined to the member database's connection
// (pattern::JoinedUnitOfWork), and one transaction over both files writes the member side and the accounting: both
// files commit together or neither does, also when another user or program holds one of them or the program stops in
// the middle. Under that transaction's write lock every booking, the fiscal year and every member link are judged
// before anything is written. The journal rows carry the ID of the accounting booking they come from, by which a run
// finds rows that an older version of the program wrote for a posting it did not finish, and passes over them.

#include "platform/Amount.h"

namespace pattern {
class DataContext;
}

#include <functional>
#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPELItem;

namespace fibu {

// What a member-linked booking books on the member's account, by the booking's kind (BUCHUNGSART).
enum class MemberBookingKind {
    None,           // not a member-side kind: the booking cannot be posted
    Payment,        // "zahlung ls", "zahlung gebühr": a credit on the dues key
    InvoicePayment, // "zahlung re": a credit and a payment of the member's open invoice
    Donation,       // "spende": a donation of the donation kind
    Charge,         // "rücklastschrift", "gebühr zahlung", "gebühr rücklastschrift": a debit on the dues key
};

// The kind of a BUCHUNGSART, in any capitalisation.
MemberBookingKind memberBookingKind(const QString &buchungsart);

// One member-linked booking of a batch as the member side books it.
struct MemberBooking
{
    qint32 bookingId = 0; // the accounting booking's ID, which the member rows carry
    qint32 memberId = 0;  // ID_MITGLIED: the record ID of the member's address
    MemberBookingKind kind = MemberBookingKind::None;
    QString buchungsart;   // as stored, for the journal text
    qint32 journalKey = 0; // ID_BJOURNAL: the dues key, or the invoice's ID for an invoice payment
    qint32 donationKind = 0;
    money::Amount amount; // the amount on the booking's own side
    QDate date;           // the voucher date
    QString text;         // BUCHTEXT
    QString label;        // how messages name the booking
};

// The member database as posting needs it. Every call reports its failures in the shared error collection.
class PostingMemberSide
{
public:
    virtual ~PostingMemberSide() = default;
    // The member database's context: the posting's one transaction over both files runs on its connection.
    virtual pattern::DataContext &context() = 0;
    // Whether the logged-in user may post a batch; the refusal the user reads when not (a member database another
    // user or program holds, reported in the error collection, the posting names itself).
    virtual bool mayPost(QString &refusal) = 0;
    // The record ID of the logged-in user; 0 when there is none.
    virtual qint32 userId() = 0;
    // Why bookings cannot be booked on the member side, one line each naming the booking; empty when all can.
    // Bookings whose member rows an earlier run wrote are not judged again; a row an earlier run wrote for a
    // booking whose amount has changed since is named, for the member account to be put right first.
    virtual QStringList check(const std::vector<MemberBooking> &bookings) = 0;
    // Writes the member rows of every booking as one unit inside the posting's transaction, passing over those an
    // earlier run wrote. True when the unit stands; when it does not, nothing of it was written.
    virtual bool write(const std::vector<MemberBooking> &bookings) = 0;
};

struct PostingResult
{
    bool posted = false;
    // Stopped by a file another user or program held beyond the wait: nothing changed, and what shows the batch
    // need not (and could not) read it again.
    bool fileHeld = false;
    qint32 processed = 0; // the batch's bookings, member-linked or not
    QString message;      // the result, or why nothing was posted (German, for the user)
    QString title;        // the message box's title: "Ergebnis", "Hinweis" or "Fehler"
};

// Posts the saved, open batch of the year. Refused without a write when the user may not post, no user is logged
// in, the batch is posted already, the batch before it (by number) is still open, the fiscal year is closed, or a
// booking fails its checks or a member link cannot be booked (the message names the bookings); refused with nothing
// written, and a message that names the file, when another user or program holds either file for longer than the
// wait: the error entries of that wait are taken back, so that no error window follows the message.
// `progress` hears each step (German), the last one before the transaction over both files commits being
// "Beide Seiten geschrieben".
PostingResult postBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, PostingMemberSide &members,
                        const std::function<void(const QString &step)> &progress = {});

// Whether the batch may be posted as far as order goes: no batch of the year before it by number (then ID) is
// still open. None when the year's batches could not be read (reported): no answer either way.
std::optional<bool> previousBatchPosted(clsFIBUBUCHUNGSJAHRItem &year, const clsFIBUSTAPELItem &batch);

} // namespace fibu
