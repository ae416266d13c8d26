#include "accounting/MembersInTheBooks.h"

#include "accounts/cashbook/CashAccounting.h"
#include "fibu/posting/BookingsOfAMember.h"
#include "tavoro/members/MemberInOtherBooks.h"

namespace accounting {

void installMembersInTheBooks()
{
    members::setOtherBooks([](const members::NamedMember &member, const QString &objekt,
                              const QString &routine) -> std::optional<QString> {
        // A club that never opened its accounting has one without bookings, opened here.
        clsFIBUApplication *root = accounts::cashbook::accountingRoot();
        if (!root)
            return QString();
        const std::optional<std::vector<fibu::BookingOfAMember>> bookings =
            fibu::bookingsOfAMember(*root, member.id, objekt, routine);
        if (!bookings)
            return std::nullopt;
        return fibu::memberKeptRefusal(*bookings);
    });
}

} // namespace accounting
