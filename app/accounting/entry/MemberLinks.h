#pragma once
// What a booking's link to the member side names, read from the member database with every value bound: the
// member by number or record ID (former members are not found), the name of a dues key, a donation key and the
// date of an open invoice, and whether a link can still be honoured when the booking is saved.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace accounting::entry {

struct LinkedMember
{
    qint32 id = 0;
    qint32 adrInr = 0;
    qint64 mitglNr = 0;
    // "[4711]  Becker, Anna"
    QString text;
};

// The booking kinds of the member side, as the kind field lists them.
inline const QString memberBookingKinds =
    QStringLiteral("Rücklastschrift;Zahlung LS;Zahlung RE;Spende;Gebühr Rücklastschrift;Zahlung Gebühr");
// Which link field a kind asks for.
enum class LinkKind { DuesKey, Invoice, Donation };
LinkKind linkKindOf(const QString &buchungsart);

std::optional<LinkedMember> memberByNumber(qint64 mitglNr);
std::optional<LinkedMember> memberById(qint32 id);
// The names shown in the link fields; empty when there is none.
QString duesKeyName(qint32 nr);
QString donationKeyName(qint32 nr);
// The date of the member's unpaid invoice with that ID; empty when it is paid, another member's or gone.
QString openInvoiceDate(qint32 invoiceId, qint32 adrInr);

// The pick lists of the link fields: the member's dues keys and open invoices (bound to the address key).
inline const char *const duesKeysOfMemberSql =
    "SELECT NR, NAME FROM STAMM1 WHERE ART='B' AND NR IN (SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR = ?) "
    "ORDER BY NR ASC";
inline const char *const openInvoicesOfMemberSql =
    "SELECT DATUM, MITGL_NR, VORNAME, NAME1, (SELECT SUM(BETRAG) FROM RECHNUNGEN_POS WHERE "
    "ID_RECHNUNG=RECHNUNGEN.ID) AS BETRAG, RECHNUNGEN.ID FROM RECHNUNGEN, ADRESSEN WHERE RECHNUNGEN.KZBEZAHLT = FALSE "
    "AND ADRESSEN.ADR_INR=RECHNUNGEN.ADR_INR AND RECHNUNGEN.ADR_INR = ?";

// Why the member's link of that kind to `link` (dues key number, invoice ID or donation key number) cannot be
// booked, and the field it names; none when it can. A link of 0 is the booking's validation's to refuse.
struct LinkRefusal
{
    QString message;
    QString key;
};
std::optional<LinkRefusal> linkRefusal(const LinkedMember &member, const QString &buchungsart, qint32 link);

} // namespace accounting::entry
