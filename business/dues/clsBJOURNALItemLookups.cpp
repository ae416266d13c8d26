// What a booking looks up beyond its columns: the addresses it concerns, the names of its dues key or donation
// kind and of its contribution kind, its dues key assignments and what is open on them, its department, its
// currency, and the next donation receipt number.

#include "tavoro/dues/clsBJOURNALItem.h"

#include "clsBJOURNALSums.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsWAEHRUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <algorithm>

namespace {
const QString journalLookupsClass = QStringLiteral("clsBJOURNALItem");
const QString journalTable = QStringLiteral("BJOURNAL");
const QString receiptNumberField = QStringLiteral("SPENDENNUMMER");

// The receipt numbers of one calendar year, which count on their own.
clsDbLayer::NumberKind receiptYear(qint16 year)
{
    return {QStringLiteral("SPENDENJAHR"), QString::number(year)};
}

// The first value of the first row, or null.
QVariant firstValue(const QString &sql, const QVariantList &values)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    const DBRecordsetPtr rows = layer ? layer->OpenRecordset(sql, values, QString(), QString()) : nullptr;
    return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
}

bool isDuesKind(const QString &art)
{
    const double kind = conv::Val(art);
    return kind == 1 || kind == 3 || kind == 4;
}
} // namespace

std::shared_ptr<clsADRESSENItem> clsBJOURNALItem::firstAddress(std::shared_ptr<clsADRESSEN> &held, const QString &sql,
                                                               const QVariant &key) const
{
    // Current addresses only, as every address list loads by default: a former member's address is not found.
    if (!held) {
        held = std::make_shared<clsADRESSEN>();
        held->setParent(const_cast<clsBJOURNALItem *>(this));
        // The address is handed out whole: read so at once.
        held->OpenComplete(sql, QVariantList{key});
    }
    return held->CountAll() > 0 ? held->Item(1) : nullptr;
}

std::shared_ptr<clsADRESSENItem> clsBJOURNALItem::Zahler() const
{
    return firstAddress(m_zahler, QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), ADR_INR());
}

std::shared_ptr<clsADRESSENItem> clsBJOURNALItem::ZahlungFuer() const
{
    const qint64 member = int64Value(Col_MITGL_NR);
    if (member > 0)
        return firstAddress(m_zahlungFuer, QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR= ?"), member);
    return firstAddress(m_zahlungFuer, QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR= ?"), ADR_INR());
}

std::shared_ptr<clsADRESSENItem> clsBJOURNALItem::Person() const
{
    return firstAddress(m_person, QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), ADR_INR());
}

QString clsBJOURNALItem::BSText() const
{
    if (m_bsText.isEmpty()) {
        const QString sql = isDuesKind(ART()) ? QStringLiteral("Select Name from STAMM1 where ART='B' AND NR=?")
                                              : QStringLiteral("Select Name from STAMM2 where ART='SPENDE' AND NR=?");
        m_bsText = conv::CStr(firstValue(sql, {BS_NR()}));
    }
    return m_bsText;
}

QString clsBJOURNALItem::BEITRAGSART() const
{
    if (m_beitragsart.isEmpty())
        m_beitragsart = conv::CStr(firstValue(QStringLiteral("Select Name from STAMM2 where ART='BA' AND NR=?"),
                                              {conv::Val(ART().trimmed())}));
    return m_beitragsart;
}

qint16 clsBJOURNALItem::NR_ABTEILUNG() const
{
    if (m_nrAbteilung >= 0)
        return m_nrAbteilung;
    const QVariant department =
        firstValue(QStringLiteral("SELECT ABTEILUNG_NR FROM STAMM1 WHERE ART='B' AND NR=?"), {BS_NR()});
    if (!department.isNull())
        m_nrAbteilung = conv::CInt(department);
    return m_nrAbteilung;
}

std::shared_ptr<clsBEITRAGSSCHLUESSEL> clsBJOURNALItem::Beitragsschluessel() const
{
    if (m_beitragsschluessel)
        return m_beitragsschluessel;
    // The assignments of the member the booking concerns, which is another address than the account's when the
    // account pays for that member.
    const std::shared_ptr<clsADRESSENItem> concerned = ZahlungFuer();
    const std::shared_ptr<clsADRESSENItem> account = Zahler();
    if (!concerned || !account) {
        context().ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                journalLookupsClass, QStringLiteral("Beitragsschluessel (Get)"));
        return nullptr;
    }
    const qint32 adrInr = concerned->ADR_INR() != account->ADR_INR() ? concerned->ADR_INR() : ADR_INR();
    m_beitragsschluessel = std::make_shared<clsBEITRAGSSCHLUESSEL>();
    m_beitragsschluessel->setParent(const_cast<clsBJOURNALItem *>(this));
    m_beitragsschluessel->OpenCollection(QStringLiteral("SELECT * FROM BEITRAGSSCHLUESSEL WHERE NR_BS=? AND ADR_INR=?"),
                                         QVariantList{BS_NR(), adrInr});
    return m_beitragsschluessel;
}

money::Amount clsBJOURNALItem::BSKontostand() const
{
    const std::shared_ptr<clsBEITRAGSSCHLUESSEL> assignments = Beitragsschluessel();
    if (!assignments || assignments->CountAll() == 0)
        return {};
    const qint32 department = assignments->Item(1)->NR_ABTEILUNG();
    // Rows booked on this account for another member carry that member's number.
    const std::shared_ptr<clsADRESSENItem> concerned = ZahlungFuer();
    const std::shared_ptr<clsADRESSENItem> account = Zahler();
    const qint64 member =
        concerned && account && concerned->ADR_INR() != account->ADR_INR() ? concerned->MITGL_NR() : MITGL_NR();
    const journal::Sums open = journal::sums(
        context().DBLayer(),
        QStringLiteral("FROM BJOURNAL, STAMM1 WHERE STAMM1.NR = BJOURNAL.BS_NR AND STAMM1.ART='B' AND "
                       "STAMM1.ABTEILUNG_NR = ? AND BJOURNAL.BS_NR= ? AND BJOURNAL.ADR_INR=? AND MITGL_NR = ?"),
        {department, BS_NR(), ADR_INR(), member}, journalLookupsClass, QStringLiteral("BSKontostand (Get)"));
    return open.balanceOrZero();
}

std::shared_ptr<clsWAEHRUNGENItem> clsBJOURNALItem::Waehrung() const
{
    if (!m_waehrungen) {
        m_waehrungen = std::make_shared<clsWAEHRUNGEN>();
        m_waehrungen->setParent(const_cast<clsBJOURNALItem *>(this));
        m_waehrungen->OpenCollection(QStringLiteral("SELECT * FROM WAEHRUNGEN WHERE ID=?"),
                                     QVariantList{conv::Val(WKZ())});
    }
    return m_waehrungen->CountAll() > 0 ? m_waehrungen->Item(1) : nullptr;
}

double clsBJOURNALItem::ChangeCurrency(double OriValue, qint32, qint32) const
{
    return OriValue;
}

qint32 clsBJOURNALItem::GetNewSpendennummer(qint16 YEAR) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    const QString routine = QStringLiteral("GetNewSpendennummer");
    // The whole calendar year, bookings of its last day at any time of day included.
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("Select MAX(SPENDENNUMMER) AS MyMax from BJOURNAL WHERE BUCH_DAT >= ? AND BUCH_DAT < ?"),
        {conv::dateTime(QDate(YEAR, 1, 1)), conv::dateTime(QDate(YEAR + 1, 1, 1))}, journalLookupsClass, routine);
    if (!rows)
        return 0;
    const qint32 held = rows->RecordCount() == 0 || rows->Value(0).isNull() ? 0 : conv::CLng(rows->Value(0));
    // The numbers the year gave out before, their bookings deleted since or not.
    const qint64 counted =
        layer->PeekNextNr(journalLookupsClass, routine, receiptNumberField, journalTable, receiptYear(YEAR));
    if (counted < 1)
        return 0;
    return qint32(std::max<qint64>(held + 1, counted));
}

bool clsBJOURNALItem::countReceiptNumber(qint32 number) const
{
    clsDbLayer *layer = context().DBLayer();
    return layer &&
           layer->TakeNr(journalTable, receiptNumberField, QString::number(number), journalLookupsClass,
                         QStringLiteral("SpendennummerVergeben"), receiptYear(qint16(BUCH_DAT().date().year())));
}
