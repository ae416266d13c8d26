#include "fibu/posting/BatchPosting.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/posting/LedgerRules.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/FilesInUse.h"
#include "pattern/JoinedUnitOfWork.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <optional>
#include <set>

namespace fibu {

namespace {

const QString postingObject = QStringLiteral("BatchPosting");

PostingResult refused(const QString &message, const QString &title = QStringLiteral("Fehler"))
{
    PostingResult result;
    result.message = message;
    result.title = title;
    return result;
}

QString labelOf(const clsFIBUBUCHUNGENItem &booking)
{
    return bookingLabel(booking.BELEG_NR(), booking.BELEG_DAT().date(), booking.BUCHTEXT());
}

MemberBooking memberBooking(const clsFIBUBUCHUNGENItem &booking)
{
    MemberBooking link;
    link.bookingId = booking.ID();
    link.memberId = booking.ID_MITGLIED();
    link.kind = memberBookingKind(booking.BUCHUNGSART());
    link.buchungsart = booking.BUCHUNGSART();
    link.journalKey = booking.ID_BJOURNAL();
    link.donationKind = booking.ID_SPENDE();
    link.amount = money::Amount::fromDouble(booking.HABEN_SOLL() == QLatin1String("H") ? booking.BETRAGHABEN()
                                                                                       : booking.BETRAGSOLL());
    link.date = booking.BELEG_DAT().date();
    link.text = booking.BUCHTEXT();
    link.label = labelOf(booking);
    return link;
}

// The accounting's side of the posting, written into the year's file through the connection that holds both files:
// every booking of the batch posted, the batch closed by the user today, and the last-posted date of each account it
// touches raised to the batch's end (a date after it stays). Each row is stamped as a save stamps it.
bool markPosted(clsFIBUSTAPELItem &batch, const AttachedDatabase &yearFile, qint32 userId,
                const std::set<qint32> &accounts, const QString &routine)
{
    pattern::DataContext &writer = batch.context();
    const pattern::RowMark posted{.column = clsFIBUBUCHUNGENItem::Col_KZGEBUCHT,
                                  .value = true,
                                  .where = QStringLiteral("STAPELNR = ?"),
                                  .values = {batch.ID()},
                                  .attached = &yearFile};
    const pattern::RowMark closed{
        .column = clsFIBUSTAPELItem::Col_KZGESCHLOSSEN,
        .value = true,
        .where = QStringLiteral("ID = ?"),
        .values = {batch.ID()},
        .attached = &yearFile,
        .alongside = {{clsFIBUSTAPELItem::Col_GESCHLOSSEN_AM, conv::dateTime(platform::now().date())},
                      {clsFIBUSTAPELItem::Col_GESCHLOSSEN_VON, userId}}};
    if (!pattern::markRows(writer, clsFIBUBUCHUNGENItem::tableLayout(), posted, postingObject, routine) ||
        !pattern::markRows(writer, clsFIBUSTAPELItem::tableLayout(), closed, postingObject, routine))
        return false;
    if (accounts.empty())
        return true;
    const QDateTime end = conv::dateTime(batch.BIS().date());
    QVariantList values;
    const QString numbers = placeholders(QList<qint32>(accounts.begin(), accounts.end()), values);
    values << end;
    const pattern::RowMark lastPosted{
        .column = clsFIBUKONTENItem::Col_GEBUCHT_AM,
        .value = end,
        .where = QStringLiteral("NR IN (%1) AND (GEBUCHT_AM IS NULL OR GEBUCHT_AM < ?)").arg(numbers),
        .values = values,
        .attached = &yearFile};
    return pattern::markRows(writer, clsFIBUKONTENItem::tableLayout(), lastPosted, postingObject, routine);
}

// The batch in memory as the posting left it in the year's file.
void showPosted(clsFIBUSTAPELItem &batch, qint32 userId)
{
    batch.ShowStoredMarks({{clsFIBUSTAPELItem::Col_KZGESCHLOSSEN, true},
                           {clsFIBUSTAPELItem::Col_GESCHLOSSEN_AM, conv::dateTime(platform::now().date())},
                           {clsFIBUSTAPELItem::Col_GESCHLOSSEN_VON, userId}});
    batch.RefreshBuchungen();
}

} // namespace

MemberBookingKind memberBookingKind(const QString &buchungsart)
{
    const QString kind = buchungsart.trimmed().toLower();
    if (kind == QStringLiteral("zahlung ls") || kind == QStringLiteral("zahlung gebühr"))
        return MemberBookingKind::Payment;
    if (kind == QStringLiteral("zahlung re"))
        return MemberBookingKind::InvoicePayment;
    if (kind == QStringLiteral("spende"))
        return MemberBookingKind::Donation;
    if (kind == QStringLiteral("rücklastschrift") || kind == QStringLiteral("gebühr zahlung") ||
        kind == QStringLiteral("gebühr rücklastschrift"))
        return MemberBookingKind::Charge;
    return MemberBookingKind::None;
}

std::optional<bool> previousBatchPosted(clsFIBUBUCHUNGSJAHRItem &year, const clsFIBUSTAPELItem &batch)
{
    clsDbLayer *layer = year.myDbLayer();
    if (!layer)
        return std::nullopt;
    const DBRecordsetPtr open = layer->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = FALSE AND (NR < ? OR (NR = ? AND ID < ?))"),
        {batch.NR(), batch.NR(), batch.ID()}, postingObject, QStringLiteral("previousBatchPosted"));
    if (!open || open->RecordCount() == 0)
        return std::nullopt;
    return open->Value(0).toInt() == 0;
}

PostingResult postBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, PostingMemberSide &members,
                        const std::function<void(const QString &step)> &progress)
{
    const QString routine = QStringLiteral("postBatch");
    const auto tell = [&progress](const QString &step) {
        if (progress)
            progress(step);
    };
    clsDbLayer *layer = year.myDbLayer();
    if (!layer)
        return refused(QStringLiteral("Das Buchungsjahr ist nicht geöffnet."));
    clsDbLayer *memberLayer = members.context().DBLayer();
    if (!memberLayer)
        return refused(QStringLiteral("Die Mitgliederdatenbank ist nicht geöffnet."));

    // A read that fails is a failure, never an answer: a file another program holds does not make the batch open,
    // the batch before it unposted, the client one without open items or the user one without the right.
    const pattern::ErrorScope memberErrors(members.context());
    const pattern::ErrorScope yearErrors(batch.context());
    const auto held = [&memberErrors, &yearErrors] {
        return memberErrors.fileHeldByOthers() || yearErrors.fileHeldByOthers();
    };
    // Told once the files are parted again. A file another user or program held beyond the wait is named, and the
    // entries of the wait leave no error window behind the message (their lines stay in the error log).
    const auto stopped = [&] {
        if (!held())
            return refused(QStringLiteral("Der Stapel konnte nicht verbucht werden."));
        const QString files = filesInUse(memberLayer, layer, &year);
        yearErrors.withdraw();
        memberErrors.withdraw();
        PostingResult result = refused(QStringLiteral("Der Stapel wurde nicht verbucht: ") + files +
                                       QStringLiteral(" Es wurde nichts geschrieben; bitte verbuchen Sie den Stapel in "
                                                      "einem Augenblick noch einmal."));
        result.fileHeld = true;
        return result;
    };
    QString refusal;
    if (!members.mayPost(refusal))
        return held() ? stopped() : refused(refusal, QStringLiteral("Hinweis"));
    // The posting user is stamped on the batch: a run without one would close it anonymously.
    const qint32 userId = members.userId();
    if (userId <= 0)
        return held() ? stopped()
                      : refused(QStringLiteral("Es ist kein Benutzer angemeldet; der Stapel wurde nicht verbucht."));
    if (batch.ID() <= 0 || batch.Status() != pattern::StatusUnchanged)
        return refused(QStringLiteral("Der Stapel ist nicht gespeichert; bitte speichern Sie ihn zuerst."));
    // Another user may have deleted it since the list was read, which is its answer before the order of the batches
    // is, or posted it.
    const LedgerPeriod stored = storedPeriod(layer, batch.ID(), 0, postingObject, routine);
    if (yearErrors.failed())
        return stopped();
    if (!stored.batchStored)
        return refused(batch.goneMessage(), QStringLiteral("Hinweis"));
    const bool posted = batch.KZGESCHLOSSEN() || stored.batchClosed;
    if (posted)
        return refused(QStringLiteral("Der Stapel ist bereits verbucht."), QStringLiteral("Hinweis"));
    const std::optional<bool> previousPosted = previousBatchPosted(year, batch);
    if (!previousPosted)
        return stopped();
    if (!*previousPosted)
        return refused(QStringLiteral(
            "Der vorherige Stapel wurde noch nicht verbucht, bitte verbuchen Sie diesen Stapel zuerst."));
    const std::shared_ptr<clsFIBUMANDANTENItem> client = year.GetMandant();
    if (memberErrors.failed() || yearErrors.failed())
        return stopped();

    const bool openItems = client && client->KZBU_OP();
    std::shared_ptr<clsFIBUBUCHUNGEN> bookings;
    // The writes over both files; a refusal found on the way is kept for the caller.
    enum class Outcome { Posted, Stopped, Refused };
    PostingResult refusedOnTheWay;
    const auto write = [&]() -> Outcome {
        // The year's file joined to the member database's connection: the member side and the accounting are
        // written by one transaction over both files, which commits both or neither.
        pattern::JoinedUnitOfWork work(members.context(), *memberLayer, *layer, postingObject, routine);
        if (!work.begun())
            return Outcome::Stopped;
        // From here on both files are under this transaction's write lock: the bookings read now are the ones
        // posted, and every booking and link is judged before anything is written, so a batch is posted whole or
        // not at all. A batch another user deleted since the list was read is not posted as one of no bookings.
        if (batch.RowGone()) {
            refusedOnTheWay = refused(batch.goneMessage(), QStringLiteral("Hinweis"));
            return Outcome::Refused;
        }
        tell(QStringLiteral("Buchungen werden gelesen"));
        bookings = batch.Buchungen(true);
        std::vector<MemberBooking> links;
        std::set<qint32> accounts;
        QStringList problems;
        for (const pattern::ItemPtr &item : bookings->items()) {
            const auto &booking = static_cast<const clsFIBUBUCHUNGENItem &>(*item);
            for (qint32 account : {booking.KONTO(), booking.GEGENKONTO(), booking.STEUERKONTO()}) {
                if (account > 0)
                    accounts.insert(account);
            }
            if (!openItems || booking.ID_MITGLIED() <= 0 || booking.KZGEBUCHT())
                continue;
            MemberBooking link = memberBooking(booking);
            if (link.kind == MemberBookingKind::None)
                problems << QStringLiteral("%1: die Buchungsart \"%2\" ist keine Buchung auf dem Mitgliedskonto.")
                                .arg(link.label, link.buchungsart);
            else
                links.push_back(std::move(link));
        }
        tell(QStringLiteral("Buchungen werden geprüft"));
        problems << batch.postingRefusals(labelOf);
        tell(QStringLiteral("Mitgliedsbuchungen werden geprüft"));
        if (!links.empty())
            problems << members.check(links);
        // A read that failed leaves the judgement without ground (a member not found, an account missing): it
        // stops the posting before any refusal it led to is shown.
        if (yearErrors.failed() || work.failed())
            return Outcome::Stopped;
        if (!problems.isEmpty()) {
            refusedOnTheWay =
                refused(QStringLiteral("Der Stapel wurde nicht verbucht:\n") + problems.join(QLatin1Char('\n')));
            return Outcome::Refused;
        }
        if (!links.empty()) {
            tell(QStringLiteral("Mitgliedsbuchungen werden geschrieben"));
            if (!members.write(links)) {
                refusedOnTheWay = refused(QStringLiteral("Die Mitgliedsbuchungen konnten nicht geschrieben werden; der "
                                                         "Stapel wurde nicht verbucht."));
                return held() ? Outcome::Stopped : Outcome::Refused;
            }
        }
        tell(QStringLiteral("Mitgliederseite geschrieben"));
        if (!markPosted(batch, work.partner(), userId, accounts, routine) || yearErrors.failed())
            return Outcome::Stopped;
        tell(QStringLiteral("Beide Seiten geschrieben"));
        return work.commit() ? Outcome::Posted : Outcome::Stopped;
    };
    const Outcome outcome = write();
    if (outcome == Outcome::Stopped)
        return stopped();
    if (outcome == Outcome::Refused)
        return refusedOnTheWay;
    showPosted(batch, userId);
    year.Reload_Kontenrahmen();
    PostingResult result;
    result.posted = true;
    result.processed = qint32(bookings->items().size());
    result.message = QStringLiteral("Es wurden %1 Buchungen verarbeitet.").arg(result.processed);
    result.title = QStringLiteral("Ergebnis");
    return result;
}

} // namespace fibu
