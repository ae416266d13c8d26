#pragma once
// The accounting's bookings that name a member of the member database (ID_MITGLIED, the record ID of her address):
// a payment, a donation or an invoice payment that the posting writes, or has written, onto her account. A member
// whom they name is not deleted (the member library asks through members::setOtherBooks).

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class clsFIBUApplication;

namespace fibu {

// A booking of the accounting that names a member, as a refusal names it.
struct BookingOfAMember
{
    QString label; // "Beleg 1 vom 10.12.2026 (Zahlung Anna Berger)"
    QString kind;  // BUCHUNGSART
    qint32 batchNr = 0;
    QString year;   // the fiscal year's text
    QString client; // the client's short name
    bool posted = false;
};

// Every booking of every fiscal year of every client that names the member, by client, year and batch; a
// consolidated client's copies are left out, the bookings they copy count. None when a year could not be read
// (reported under objekt and routine). A year the root does not work in is closed again.
std::optional<std::vector<BookingOfAMember>> bookingsOfAMember(clsFIBUApplication &root, qint32 memberId,
                                                               const QString &objekt, const QString &routine);

// Why the member is not deleted while the bookings name her, each named with its batch, year and client, and what
// can be done: a posted one stays in the books (the member stays, with her leaving entered), one not posted yet is
// saved without the member or deleted in the batch's bookings. Empty for none.
QString memberKeptRefusal(const std::vector<BookingOfAMember> &bookings);

} // namespace fibu
