#pragma once
// What other books than the member database hold of a member, asked by every road that deletes members (the record
// and the address list through the address's own delete, "Austritte löschen" through its statements): the
// accounting's bookings name a member by the record ID of her address (a payment, a donation, an invoice payment),
// posted onto her account or waiting for their posting, and she is not deleted while they do. The member library
// links no accounting: the program installs the question where it has the accounting (a platform::HookRegistry
// entry); without it nothing is asked.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace members {

// A member as other books name her.
struct NamedMember
{
    qint32 id = 0;      // the address's record ID
    qint32 adrInr = 0;  // her account
    qint64 mitglNr = 0; // her member number
};

// Why other books keep the member: what in them names her, and what can be done; empty when nothing does. None
// when a book could not be read (reported under objekt and routine), which keeps her too.
using OtherBooks =
    std::function<std::optional<QString>(const NamedMember &member, const QString &objekt, const QString &routine)>;
// Installs the question; the one installed before.
OtherBooks setOtherBooks(OtherBooks books);
// The installed question's answer; empty while none is installed.
std::optional<QString> keptByOtherBooks(const NamedMember &member, const QString &objekt, const QString &routine);

} // namespace members
