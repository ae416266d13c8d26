#pragma once
// The member side of posting a batch, on the member library's own services: the right to post and the user from
// the member root, the journal rows through the member's account bookings and donations, an invoice payment
// through the invoice's own payment record, all within the posting's one transaction over the member database and
// the year's file. Each journal row carries the ID of the accounting booking it comes from (BJOID_ID), by which a
// run finds what a posting left half done by an older version of the program wrote, and whether its amount still
// holds.

#include "fibu/posting/BatchPosting.h"

#include <map>
#include <memory>
#include <optional>

class clsADRESSEN;
class clsADRESSENItem;
class clsApplication;

namespace accounting::batches {

class MemberPosting : public fibu::PostingMemberSide
{
public:
    explicit MemberPosting(clsApplication &members);
    ~MemberPosting() override;

    pattern::DataContext &context() override;
    bool mayPost(QString &refusal) override;
    qint32 userId() override;
    QStringList check(const std::vector<fibu::MemberBooking> &bookings) override;
    bool write(const std::vector<fibu::MemberBooking> &bookings) override;

private:
    // The current (not former) member's address of that record ID; nullptr when there is none. Kept for the run.
    std::shared_ptr<clsADRESSENItem> address(qint32 memberId);
    // The amount of the row an earlier run wrote for the booking (same booking ID, date and text); none when no
    // run wrote one.
    std::optional<money::Amount> writtenBefore(const fibu::MemberBooking &booking);
    // Whether an earlier run wrote the booking's row as it stands now, amount included.
    bool alreadyWritten(const fibu::MemberBooking &booking);
    bool writeOne(const fibu::MemberBooking &booking);

    clsApplication &m_members;
    std::map<qint32, std::shared_ptr<clsADRESSEN>> m_addresses;
};

} // namespace accounting::batches
