#include "MemberPosting.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace accounting::batches {

namespace {

const QString memberPostingObject = QStringLiteral("MemberPosting");
// The right to post a batch.
constexpr qint16 postingRight = 213;
// A statement that loads no journal rows: the posting only adds to a member's account, whose earlier rows it
// need not read.
const QString noJournalRows = QStringLiteral("SELECT * FROM BJOURNAL WHERE ID = -1");

QString journalText(const fibu::MemberBooking &booking)
{
    return QStringLiteral("[FIBU - ") + booking.buchungsart + QStringLiteral("] - ") + booking.text;
}

// The member's unpaid invoice of that ID; nullptr when it is not among them.
std::shared_ptr<clsRECHNUNGENItem> openInvoice(clsADRESSENItem &member, qint32 invoiceId)
{
    const std::shared_ptr<clsRECHNUNGEN> invoices = member.RechnungenOffen();
    const qint32 position =
        invoices ? invoices->GetPosByValue(QString::number(invoiceId), clsRECHNUNGENItem::Prop::ID, true) : 0;
    return position > 0 ? invoices->Item(position) : nullptr;
}

} // namespace

MemberPosting::MemberPosting(clsApplication &members) : m_members(members) {}

MemberPosting::~MemberPosting() = default;

pattern::DataContext &MemberPosting::context()
{
    return m_members.context();
}

bool MemberPosting::mayPost(QString &refusal)
{
    const pattern::ErrorScope reading(m_members.context());
    if (m_members.HasRight(postingRight, QString(), userId()))
        return true;
    // A right that could not be read is not a right withheld (a file another program holds is named by the
    // posting).
    if (reading.failed()) {
        refusal = QStringLiteral("Der Stapel wurde nicht verbucht: das Recht zum Verbuchen konnte nicht gelesen "
                                 "werden.");
        return false;
    }
    refusal = m_members.GetRightError(postingRight);
    if (refusal.isEmpty())
        refusal = QStringLiteral("Sie haben nicht das Recht, Stapel zu verbuchen.");
    return false;
}

qint32 MemberPosting::userId()
{
    const std::shared_ptr<clsUSERItem> user = m_members.CurrentUserItem();
    return user ? user->ID() : 0;
}

std::shared_ptr<clsADRESSENItem> MemberPosting::address(qint32 memberId)
{
    std::shared_ptr<clsADRESSEN> &held = m_addresses[memberId];
    if (!held) {
        held = std::make_shared<clsADRESSEN>();
        held->setParent(&m_members);
        // Former members are left out by the address list itself.
        held->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ID = ?"), QVariantList{memberId}, true,
                             false);
    }
    return held->CountAll() > 0 ? held->Item(1) : nullptr;
}

std::optional<money::Amount> MemberPosting::writtenBefore(const fibu::MemberBooking &booking)
{
    clsDbLayer *layer = m_members.context().DBLayer();
    // A charge is the row's debit, every other kind its credit.
    const DBRecordsetPtr rows =
        layer
            ? layer->OpenRecordset(QStringLiteral("SELECT SOLL, HABEN FROM BJOURNAL WHERE BJOID_ID = ? AND BUCH_DAT = "
                                                  "? AND BUCH_TEXT = ? ORDER BY ID"),
                                   {booking.bookingId, conv::dateTime(booking.date), journalText(booking)})
            : nullptr;
    if (!rows || rows->RecordCount() == 0)
        return std::nullopt;
    return money::Amount::fromDouble(rows->Value(booking.kind == fibu::MemberBookingKind::Charge ? 0 : 1).toDouble());
}

bool MemberPosting::alreadyWritten(const fibu::MemberBooking &booking)
{
    return writtenBefore(booking) == booking.amount;
}

QStringList MemberPosting::check(const std::vector<fibu::MemberBooking> &bookings)
{
    QStringList problems;
    for (const fibu::MemberBooking &booking : bookings) {
        if (const std::optional<money::Amount> written = writtenBefore(booking)) {
            // An earlier run wrote the row and the booking's amount was changed since: a second row would count
            // both, the changed one alone would leave the first standing.
            if (*written != booking.amount)
                problems << QStringLiteral("%1: auf dem Mitgliedskonto steht aus einem früheren Verbuchen schon %2 "
                                           "statt %3; bitte berichtigen Sie zuerst das Mitgliedskonto.")
                                .arg(booking.label, written->toText(), booking.amount.toText());
            continue;
        }
        const std::shared_ptr<clsADRESSENItem> member = address(booking.memberId);
        if (!member) {
            problems << QStringLiteral("%1: das Mitglied (ID %2) gibt es nicht oder es ist ausgetreten.")
                            .arg(booking.label)
                            .arg(booking.memberId);
            continue;
        }
        switch (booking.kind) {
        case fibu::MemberBookingKind::InvoicePayment: {
            const std::shared_ptr<clsRECHNUNGENItem> invoice = openInvoice(*member, booking.journalKey);
            if (!invoice)
                problems << QStringLiteral("%1: die Rechnung (ID %2) ist keine offene Rechnung des Mitglieds.")
                                .arg(booking.label)
                                .arg(booking.journalKey);
            else if (invoice->Positionen()->CountAll() == 0)
                problems << QStringLiteral("%1: die Rechnung (ID %2) hat keine Position.")
                                .arg(booking.label)
                                .arg(booking.journalKey);
            break;
        }
        case fibu::MemberBookingKind::Donation:
            if (booking.donationKind <= 0)
                problems << QStringLiteral("%1: die Spende hat keine Spendenart.").arg(booking.label);
            break;
        default:
            if (booking.journalKey <= 0)
                problems << QStringLiteral("%1: die Buchung hat keinen Beitragsschlüssel.").arg(booking.label);
            break;
        }
    }
    return problems;
}

bool MemberPosting::writeOne(const fibu::MemberBooking &booking)
{
    const std::shared_ptr<clsADRESSENItem> member = address(booking.memberId);
    if (!member)
        return false;
    if (booking.kind == fibu::MemberBookingKind::InvoicePayment) {
        const std::shared_ptr<clsRECHNUNGENItem> invoice = openInvoice(*member, booking.journalKey);
        const std::shared_ptr<clsBJOURNALItem> credit = invoice ? invoice->newPaymentBooking(booking.date) : nullptr;
        if (!credit || invoice->Positionen()->CountAll() == 0)
            return false;
        credit->setHABEN(booking.amount.toDouble());
        credit->setBS_NR(invoice->Positionen()->Item(1)->BS_NR());
        credit->setBuch_Text(journalText(booking));
        credit->setNAME(member->FullNameNV());
        credit->setWKZ(QStringLiteral("1"));
        credit->setbjoID_ID(booking.bookingId);
        return invoice->recordPayment(credit) != nullptr;
    }
    const bool donation = booking.kind == fibu::MemberBookingKind::Donation;
    const std::shared_ptr<clsBJOURNAL> account =
        donation ? member->Kontospenden(noJournalRows) : member->Kontobuchungen(noJournalRows);
    const std::shared_ptr<clsBJOURNALItem> row = account->Add(pattern::StatusNew);
    row->setART(donation ? QStringLiteral("2") : QStringLiteral("1"));
    row->setBS_NR(donation ? booking.donationKind : booking.journalKey);
    if (booking.kind == fibu::MemberBookingKind::Charge)
        row->setSOLL(booking.amount.toDouble());
    else
        row->setHABEN(booking.amount.toDouble());
    row->setBUCH_DAT(conv::dateTime(booking.date));
    row->setBuch_Text(journalText(booking));
    row->setNAME(member->FullNameNV());
    row->setWKZ(QStringLiteral("1"));
    row->setbjoID_ID(booking.bookingId);
    row->Apply(nullptr, true, false);
    return row->Status() == pattern::StatusUnchanged && row->ID() > 0;
}

bool MemberPosting::write(const std::vector<fibu::MemberBooking> &bookings)
{
    // Inside the posting's transaction over both files: a unit of its own, which takes back what it wrote when one
    // row fails.
    pattern::UnitOfWork work(m_members.context(), memberPostingObject, QStringLiteral("write"));
    if (!work.begun())
        return false;
    for (const fibu::MemberBooking &booking : bookings) {
        if (alreadyWritten(booking))
            continue;
        if (!writeOne(booking) || work.failed()) {
            basAllgemein::ErrorHandling(
                0, QStringLiteral("%1: die Buchung auf dem Mitgliedskonto wurde nicht gespeichert.").arg(booking.label),
                memberPostingObject, QStringLiteral("write"));
            work.rollback();
            return false;
        }
    }
    return work.commit();
}

} // namespace accounting::batches
