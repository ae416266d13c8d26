/*
 * Finds the accounting bookings that name a member and words the refusal to delete that member.
 * bookingsOfAMember goes through the clients that are not consolidated and through their years,
 * reads each year's own database and gathers one entry per booking; memberKeptRefusal makes the
 * message from that list. An empty list gives an empty message, while nullopt means that a read
 * failed and must not be taken for "no bookings".
 */
#include "fibu/posting/BookingsOfAMember.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/LedgerRules.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/ClubFolder.h"

#include <QStringList>

namespace fibu {

std::optional<std::vector<BookingOfAMember>> bookingsOfAMember(clsFIBUApplication &root, qint32 memberId,
                                                               const QString &objekt, const QString &routine)
{
    std::vector<BookingOfAMember> found;
    const std::shared_ptr<clsFIBUMANDANTEN> clients = root.MANDANTEN();
    // postBatch also takes a member id of 0 or less as no member, so there is nothing to look for:
    // the answer is an empty list, not a failure.
    if (!clients || memberId <= 0)
        return found;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> current = root.MyBuchungsjahr();
    for (qint32 c = 1; c <= clients->CountAll(); ++c) {
        const std::shared_ptr<clsFIBUMANDANTENItem> client = clients->Item(c);
        const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years =
            client && !client->KZKONSULIDIERT() ? client->Buchungsjahre() : nullptr;
        for (qint32 y = 1; years && y <= years->CountAll(); ++y) {
            const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = years->Item(y);
            // A year whose file is not there (its making failed) holds no booking.
            const QString file = year->DBName();
            clsDbLayer *layer = !file.isEmpty() && platform::entryAt(file) == platform::HeldFolder::Entry::File
                                    ? year->myDbLayer()
                                    : nullptr;
            if (!layer)
                continue;
            // The LEFT JOIN keeps a booking whose batch row does not exist; its s.NR is null then,
            // and batchNr becomes 0.
            const bool read = layer->ReadRows(
                QStringLiteral("SELECT b.BELEG_NR, b.BELEG_DAT, b.BUCHTEXT, b.BUCHUNGSART, b.KZGEBUCHT, s.NR FROM "
                               "BUCHUNGEN AS b LEFT JOIN STAPEL AS s ON s.ID = b.STAPELNR WHERE b.ID_MITGLIED = ? "
                               "ORDER BY s.NR, b.BELEG_DAT, b.BELEG_NR"),
                {memberId}, objekt, routine, [&](DBRecordset &row) {
                    found.push_back({.label = bookingLabel(row.Value(0).toDouble(), conv::CDate(row.Value(1)).date(),
                                                           row.Value(2).toString()),
                                     .kind = row.Value(3).toString(),
                                     .batchNr = row.Value(5).toInt(),
                                     .year = year->YearText(),
                                     .client = client->KURZNAME(),
                                     .posted = row.Value(4).toBool()});
                    return true;
                });
            // Stands before the check of read, so that a year is terminated after a failed read as
            // well. The year that root holds as its current one is left alone.
            if (year != current)
                year->Terminate();
            // One unread year voids the whole answer, since the list gathered so far could lack
            // the very booking that keeps the member.
            if (!read)
                return std::nullopt;
        }
    }
    return found;
}

QString memberKeptRefusal(const std::vector<BookingOfAMember> &bookings)
{
    if (bookings.empty())
        return QString();
    QStringList lines;
    bool posted = false;
    bool open = false;
    for (const BookingOfAMember &booking : bookings) {
        // The first call fills %1 and %2, the number then takes the lowest mark left, %3, and the
        // last call fills %4 to %6, so the calls must stay in this order.
        lines << QStringLiteral("- %1, %2, im Stapel %3 des Buchungsjahres %4 (Mandant %5), %6")
                     .arg(booking.label, booking.kind.isEmpty() ? QStringLiteral("ohne Buchungsart") : booking.kind)
                     .arg(booking.batchNr)
                     .arg(booking.year, booking.client,
                          booking.posted ? QStringLiteral("verbucht") : QStringLiteral("noch nicht verbucht"));
        posted = posted || booking.posted;
        open = open || !booking.posted;
    }
    QString refusal = QStringLiteral("Dieses Mitglied kann nicht gelöscht werden, da Buchungen der "
                                     "Finanzbuchhaltung es nennen:\n") +
                      lines.join(QLatin1Char('\n'));
    if (posted)
        refusal += QStringLiteral("\nEine verbuchte Buchung steht auf seinem Konto und bleibt in den Büchern; das "
                                  "Mitglied bleibt deshalb erhalten (tragen Sie gegebenenfalls seinen Austritt ein).");
    // Both flags can be set. With one posted and one open booking both paragraphs appear, and this
    // one ends with a full stop because the posted booking still keeps the member; with open
    // bookings alone it adds that the member can be deleted afterwards.
    if (open)
        refusal += QStringLiteral("\nEine noch nicht verbuchte Buchung können Sie unter \"Buchungen bearbeiten\" ohne "
                                  "Mitgliedsnummer speichern oder löschen") +
                   (posted ? QStringLiteral(".") : QStringLiteral("; danach kann das Mitglied gelöscht werden."));
    return refusal;
}

} // namespace fibu
