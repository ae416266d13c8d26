// What hangs on an address in the dues and text side: its account bookings and donations, its invoices, its
// letter folders, its currency and the dues of its memberships.

#include "tavoro/members/clsADRESSENItem.h"

#include "BookingRange.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsWAEHRUNGEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/texts/clsTXORDNER.h"

namespace {

// A missing or zero date stands for the whole range; the caller's variable learns the date used.
QDateTime rangeDate(QDateTime *given, const QDateTime &whole)
{
    // A null pointer, a zero date and an invalid date all fall through to the whole range.
    if (given && !conv::isZeroDate(*given) && given->isValid())
        return *given;
    // Writing the date back lets a caller who passed an empty variable see the bound that was
    // really used; a null pointer just skips this.
    if (given)
        *given = whole;
    return whole;
}

// Shared loader of Kontobuchungen and Kontospenden. `kinds` goes to the collection and
// `kindCondition` into the statement, so both must name the same kinds, or the balance would count
// by other kinds than the rows loaded.
std::shared_ptr<clsBJOURNAL> bookings(QObject *owner, const QString &SQL, QDateTime *DatumVon, QDateTime *DatumBis,
                                      double key, const QString &kinds, const QString &kindCondition)
{
    auto journal = std::make_shared<clsBJOURNAL>();
    journal->setParent(owner);
    // The kinds and the range are the collection's own also when the caller's statement loads it: its balance
    // counts by them.
    const QDateTime from = rangeDate(DatumVon, wholeRangeFrom());
    const QDateTime to = rangeDate(DatumBis, wholeRangeTo());
    journal->setDatumVon(from);
    journal->setDatumBis(to);
    journal->setART(kinds);
    // The caller's statement runs as given: neither the address key nor the range nor the kinds
    // are added to it, so it has to restrict the rows itself.
    if (!SQL.isEmpty()) {
        journal->OpenCollection(SQL);
        return journal;
    }
    // Both ends of the range are included. The key and dates are bound in the order of the
    // question marks, while `kindCondition` becomes part of the SQL text and must therefore stay a
    // fixed literal.
    journal->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR=? AND (BUCH_DAT >=? AND BUCH_DAT <=?) "
                                           "AND ") +
                                kindCondition + QStringLiteral(" ORDER BY ID ASC"),
                            {key, from, to});
    return journal;
}

} // namespace

// Each call loads a new collection and puts it in place of the held one, so an earlier result is
// not the one held afterwards.
std::shared_ptr<clsBJOURNAL> clsADRESSENItem::Kontobuchungen(const QString &SQL, QDateTime *DatumVon,
                                                             QDateTime *DatumBis)
{
    held().m_kontobuchungen = bookings(this, SQL, DatumVon, DatumBis, ADR_INR(), QStringLiteral("'1','3','4'"),
                                       QStringLiteral("ART IN ('1','3','4')"));
    return held().m_kontobuchungen;
}

std::shared_ptr<clsBJOURNAL> clsADRESSENItem::Kontospenden(const QString &SQL, QDateTime *DatumVon, QDateTime *DatumBis)
{
    held().m_kontospenden =
        bookings(this, SQL, DatumVon, DatumBis, ADR_INR(), QStringLiteral("'2'"), QStringLiteral("ART='2'"));
    return held().m_kontospenden;
}

// Adds a booking of kind 1 to a freshly loaded account collection and fills in its address,
// currency, date and text. The amount is left to the caller, and nothing is saved here.
std::shared_ptr<clsBJOURNALItem> clsADRESSENItem::newAccountBooking(const QString &text, const QDate &date)
{
    const std::shared_ptr<clsBJOURNALItem> booking = Kontobuchungen()->Add(pattern::StatusNew);
    // An invalid date becomes today. The same day goes into BUCH_DAT and the text, so the two
    // agree: "Beitrag" with 5 March 2024 gives "Beitrag 05.03.2024".
    const QDateTime day = conv::dateTime(date.isValid() ? date : platform::today());
    booking->setADR_INR(ADR_INR());
    booking->setWKZ(QString::number(WKZ()));
    booking->setART(QStringLiteral("1"));
    booking->setBUCH_DAT(day);
    booking->setBuch_Text(text + QLatin1Char(' ') + day.toString(QStringLiteral("dd.MM.yyyy")));
    return booking;
}

// Takes the range exactly as passed, without the whole-range fallback of the other two booking
// lists. Kind 4 is included beside kind 2, so a kind 4 booking can appear here and in
// Kontobuchungen. Both statements keep the same order of placeholders because they share one list
// of values.
std::shared_ptr<clsBJOURNAL> clsADRESSENItem::KontospendenAlle(const QDateTime &DatumVon, const QDateTime &DatumBis,
                                                               bool KZNurFuerSammelliste)
{
    std::shared_ptr<clsBJOURNAL> &kontospendenAlle = held().m_kontospendenAlle;
    kontospendenAlle = std::make_shared<clsBJOURNAL>();
    kontospendenAlle->setParent(this);
    kontospendenAlle->setDatumVon(DatumVon);
    kontospendenAlle->setDatumBis(DatumBis);
    // For the collective receipt only credited, not cancelled bookings that count as donations.
    kontospendenAlle->OpenCollection(
        KZNurFuerSammelliste
            ? QStringLiteral("SELECT * FROM BJOURNAL WHERE (BUCH_DAT >=? AND BUCH_DAT <=?) AND (ART='2' OR ART='4') "
                             "AND HABEN > 0 AND KZSTORNIERT = FALSE AND KZKEINESPENDE <> TRUE AND ADR_INR=? "
                             "ORDER BY ID ASC")
            : QStringLiteral("SELECT * FROM BJOURNAL WHERE (BUCH_DAT >=? AND BUCH_DAT <=?) AND (ART='2' OR ART='4') "
                             "AND ADR_INR=? ORDER BY ID ASC"),
        {DatumVon, DatumBis, ADR_INR()});
    return kontospendenAlle;
}

// Loaded on the first call and then returned as held: an invoice paid later is not moved by this
// method from here to RechnungenBezahlt.
std::shared_ptr<clsRECHNUNGEN> clsADRESSENItem::RechnungenOffen()
{
    std::shared_ptr<clsRECHNUNGEN> &rechnungenOffen = held().m_rechnungenOffen;
    if (!rechnungenOffen) {
        rechnungenOffen = std::make_shared<clsRECHNUNGEN>();
        rechnungenOffen->setParent(this);
        rechnungenOffen->OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN WHERE ADR_INR=? AND KZBEZAHLT=FALSE"),
                                        QVariantList{ADR_INR()});
    }
    return rechnungenOffen;
}

std::shared_ptr<clsRECHNUNGEN> clsADRESSENItem::RechnungenBezahlt()
{
    std::shared_ptr<clsRECHNUNGEN> &rechnungenBezahlt = held().m_rechnungenBezahlt;
    if (!rechnungenBezahlt) {
        rechnungenBezahlt = std::make_shared<clsRECHNUNGEN>();
        rechnungenBezahlt->setParent(this);
        rechnungenBezahlt->OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN WHERE ADR_INR=? AND KZBEZAHLT=TRUE"),
                                          QVariantList{ADR_INR()});
    }
    return rechnungenBezahlt;
}

// The statement does not filter by address, so the same standard folders are read for every
// address; only the owner key, set before loading, ties the collection to this one.
std::shared_ptr<clsTXORDNER> clsADRESSENItem::TXOrdner()
{
    std::shared_ptr<clsTXORDNER> &txordner = held().m_txordner;
    if (!txordner) {
        txordner = std::make_shared<clsTXORDNER>();
        txordner->setParent(this);
        txordner->setADR_INROwner(ADR_INR());
        txordner->OpenCollection(
            QStringLiteral("SELECT * FROM TXORDNER WHERE KZSTANDARD=TRUE AND KZVORLAGENORDNER=FALSE ORDER BY ID ASC"));
    }
    return txordner;
}

// WKZ is read only when the collection is first loaded. The result is null when no currency has
// that ID.
std::shared_ptr<clsWAEHRUNGENItem> clsADRESSENItem::Waehrung()
{
    std::shared_ptr<clsWAEHRUNGEN> &waehrungen = held().m_waehrungen;
    if (!waehrungen) {
        waehrungen = std::make_shared<clsWAEHRUNGEN>();
        waehrungen->setParent(this);
        waehrungen->OpenCollection(QStringLiteral("SELECT * FROM WAEHRUNGEN WHERE ID=?"), QVariantList{WKZ()});
    }
    return waehrungen->CountAll() > 0 ? waehrungen->Item(1) : nullptr;
}

// Adds the yearly amounts of the dues keys over all memberships: two memberships with 60 and 24
// give 84, and an address without any gives a zero amount.
money::Amount clsADRESSENItem::LaufenderBeitrag()
{
    money::Amount sum;
    const std::shared_ptr<clsABTEILUNGEN> memberships = Abteilungen();
    // Items count from 1, and a null collection ends the loop before its first round.
    for (int i = 1; memberships && i <= memberships->CountAll(); ++i) {
        if (const auto membership = memberships->Item(i))
            if (const auto keys = membership->Beitragsschluessel())
                sum += keys->BSBetragJaehrlich();
    }
    return sum;
}

// True when at least one membership's department lies in the range, both ends included: 3 to 5
// matches an address in departments 2 and 5.
bool clsADRESSENItem::HasABT(qint16 AbtVon, qint16 AbtBis)
{
    // A negative lower bound means no restriction, so even an address without memberships passes.
    if (AbtVon < 0)
        return true;
    const std::shared_ptr<clsABTEILUNGEN> memberships = Abteilungen();
    for (int i = 1; memberships && i <= memberships->CountAll(); ++i) {
        const auto membership = memberships->Item(i);
        if (membership && membership->NR_ABTEILUNG() >= AbtVon && membership->NR_ABTEILUNG() <= AbtBis)
            return true;
    }
    return false;
}

// Searches the dues keys of every membership and stops at the first in the range, both ends
// included. Unlike HasABT, a negative lower bound is compared like any other number, so an address
// without dues keys always gives false.
bool clsADRESSENItem::HasBS(qint16 BSVon, qint16 BSBis)
{
    const std::shared_ptr<clsABTEILUNGEN> memberships = Abteilungen();
    for (int i = 1; memberships && i <= memberships->CountAll(); ++i) {
        const auto membership = memberships->Item(i);
        // A missing membership yields null keys, which skips the inner loop.
        const auto keys = membership ? membership->Beitragsschluessel() : nullptr;
        for (int k = 1; keys && k <= keys->CountAll(); ++k) {
            const auto key = keys->Item(k);
            if (key && key->NR_BS() >= BSVon && key->NR_BS() <= BSBis)
                return true;
        }
    }
    return false;
}
