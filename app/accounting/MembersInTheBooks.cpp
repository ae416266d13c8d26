#include "accounting/MembersInTheBooks.h"

#include "accounts/cashbook/CashAccounting.h"
#include "fibu/posting/BookingsOfAMember.h"
#include "fibu/root/basAllgemein.h"
#include "shell/clsDatenbank.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/MemberInOtherBooks.h"

#include <QFileInfo>

namespace accounting {

void installMembersInTheBooks()
{
    members::setOtherBooks([](const members::NamedMember &member, const QString &objekt,
                              const QString &routine) -> std::optional<QString> {
        // The accounting is opened for the question where the program has not opened it yet; a club without one
        // has no bookings to ask about, and nothing is made for it.
        clsFIBUApplication *root = fibu::root();
        if (!root) {
            clsDatenbank *club = accounts::cashbook::currentClub();
            if (!club || !QFileInfo::exists(club->DatenbankFIBU))
                return QString();
            root = club->ApplicationFIBU();
        }
        if (!root) {
            basAllgemein::ErrorHandling(0,
                                        QStringLiteral("Die Finanzbuchhaltung konnte nicht geöffnet werden: ob ihre "
                                                       "Buchungen das Mitglied nennen, ist nicht bekannt."),
                                        objekt, routine);
            return std::nullopt;
        }
        const std::optional<std::vector<fibu::BookingOfAMember>> bookings =
            fibu::bookingsOfAMember(*root, member.id, objekt, routine);
        if (!bookings)
            return std::nullopt;
        return fibu::memberKeptRefusal(*bookings);
    });
}

} // namespace accounting
