/*
 * Looks up members and the dues keys, invoices and donation keys a booking can be linked to, and
 * decides whether such a link still holds. The lookups run through memberRows with bound values.
 * They return an empty text or no member both when nothing matches and when no recordset came
 * back, so callers must ask separately whether a read failed before treating the result as an
 * answer. linkRefusal builds on the same lookups.
 */
#include "accounting/entry/MemberLinks.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"

namespace accounting::entry {

namespace {

const QString memberLinksObject = QStringLiteral("bapiFIBUSTAPELBUCHUNGEN");

DBRecordsetPtr memberRows(const QString &sql, const QVariantList &values, const QString &routine)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    return layer ? layer->OpenRecordset(sql, values, memberLinksObject, routine) : nullptr;
}

QString firstText(const QString &sql, const QVariantList &values, const QString &routine)
{
    const DBRecordsetPtr rows = memberRows(sql, values, routine);
    return rows && rows->RecordCount() > 0 ? conv::CStr(rows->Value(0)) : QString();
}

// `condition` is a column name put straight into the SQL, so it must be a constant from this code;
// the value itself is bound. Former members are filtered out, which makes them look the same as
// unknown ones to the callers.
std::optional<LinkedMember> memberWhere(const QString &condition, qint64 value, const QString &routine)
{
    const DBRecordsetPtr rows =
        memberRows(QStringLiteral("SELECT ID, ADR_INR, MITGL_NR, NAME1, VORNAME FROM ADRESSEN WHERE ") + condition +
                       QStringLiteral(" = ? AND KZEHEMALIG = FALSE"),
                   {value}, routine);
    if (!rows || rows->RecordCount() == 0)
        return std::nullopt;
    LinkedMember member;
    member.id = rows->Value(0).toInt();
    member.adrInr = rows->Value(1).toInt();
    member.mitglNr = rows->Value(2).toLongLong();
    const QString surname = conv::CStr(rows->Value(3));
    const QString firstName = conv::CStr(rows->Value(4));
    // Number 12 with surname A and first name B gives "[12]  A, B"; without a first name the comma
    // is dropped too. The booking text starts with this string.
    member.text = QStringLiteral("[%1]  ").arg(member.mitglNr) + surname +
                  (firstName.isEmpty() ? QString() : QStringLiteral(", ") + firstName);
    return member;
}

QString correct(const QString &what)
{
    return what + QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
}

} // namespace

// Compares without regard to case. Any other text, an empty one included, counts as a dues key, so
// a new kind with its own link needs a branch here and in the switches over LinkKind.
LinkKind linkKindOf(const QString &buchungsart)
{
    const QString kind = buchungsart.toLower();
    if (kind == QStringLiteral("spende"))
        return LinkKind::Donation;
    if (kind == QStringLiteral("zahlung re"))
        return LinkKind::Invoice;
    return LinkKind::DuesKey;
}

std::optional<LinkedMember> memberByNumber(qint64 mitglNr)
{
    if (mitglNr <= 0)
        return std::nullopt;
    return memberWhere(QStringLiteral("MITGL_NR"), mitglNr, QStringLiteral("txtMitgliedsnummer_MyValidate"));
}

std::optional<LinkedMember> memberById(qint32 id)
{
    if (id <= 0)
        return std::nullopt;
    return memberWhere(QStringLiteral("ID"), id, QStringLiteral("XX_DataToFormForm"));
}

QString duesKeyName(qint32 nr)
{
    return firstText(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART = 'B' AND NR = ?"), {nr},
                     QStringLiteral("XF_GetBSTextfromNR"));
}

QString donationKeyName(qint32 nr)
{
    return firstText(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART = 'SPENDE' AND NR = ?"), {nr},
                     QStringLiteral("XF_GetSpendenschluesselTextFromNR"));
}

// Gives a date only if the invoice is unpaid and belongs to this address number. An empty result
// thus also serves linkRefusal as the sign that the invoice can't be linked.
QString openInvoiceDate(qint32 invoiceId, qint32 adrInr)
{
    const DBRecordsetPtr rows =
        memberRows(QStringLiteral("SELECT DATUM FROM RECHNUNGEN WHERE ID = ? AND ADR_INR = ? AND KZBEZAHLT = FALSE"),
                   {invoiceId, adrInr}, QStringLiteral("XF_GetREDatumfromID"));
    if (!rows || rows->RecordCount() == 0)
        return QString();
    return conv::CDate(rows->Value(0)).date().toString(QStringLiteral("dd.MM.yyyy"));
}

// Returns the reason and the booking field to go to, or nothing when the link may stand. Invoices
// and dues keys both name ID_BJOURNAL, because they share that field.
std::optional<LinkRefusal> linkRefusal(const LinkedMember &member, const QString &buchungsart, qint32 link)
{
    // A link is optional: key 0 or an empty kind is accepted without a read.
    if (link == 0 || buchungsart.isEmpty())
        return std::nullopt;
    switch (linkKindOf(buchungsart)) {
    case LinkKind::Donation:
        if (donationKeyName(link).isEmpty())
            return LinkRefusal{correct(QStringLiteral("Den Spendenschlüssel %1 gibt es nicht mehr.").arg(link)),
                               QStringLiteral("ID_SPENDE")};
        return std::nullopt;
    case LinkKind::Invoice:
        if (openInvoiceDate(link, member.adrInr).isEmpty())
            return LinkRefusal{correct(QStringLiteral("Die Rechnung ist nicht mehr offen oder gehört nicht zum "
                                                      "Mitglied %1.")
                                           .arg(member.mitglNr)),
                               QStringLiteral("ID_BJOURNAL")};
        return std::nullopt;
    case LinkKind::DuesKey:
        break;
    }
    // The key must exist among the dues keys and also be assigned to this member. One query tests
    // both, so a deleted key and one the member doesn't have lead to the same message.
    const DBRecordsetPtr rows = memberRows(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART = 'B' AND NR = ? AND NR IN "
                                                          "(SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR = ?)"),
                                           {link, member.adrInr}, QStringLiteral("XX_Speichern"));
    if (rows && rows->RecordCount() > 0)
        return std::nullopt;
    return LinkRefusal{
        correct(QStringLiteral("Das Mitglied %1 hat den Beitragsschlüssel %2 nicht.").arg(member.mitglNr).arg(link)),
        QStringLiteral("ID_BJOURNAL")};
}

} // namespace accounting::entry
