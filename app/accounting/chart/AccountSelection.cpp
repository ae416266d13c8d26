/*
 * Builds the WHERE clause for one account's bookings step by step. It starts from the condition on
 * the account, and each criterion that is set appends an " AND ..." part, its bound values and,
 * for most criteria, a line for the printout. The "?" marks are matched to the values purely by
 * position, so a condition and its values must be appended together and in the same order. Nothing
 * is read here; the caller puts the clause into its own statement.
 */
#include "accounting/chart/AccountSelection.h"

#include "accounting/chart/ChartAccess.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"

namespace accounting::chart {

namespace {

SelectedBookings ofAccount(qint32 account)
{
    // The account may stand in any of three columns, hence three "?" and the number three times.
    // The brackets are needed because further conditions follow with AND, which binds tighter than
    // OR; without them those conditions would limit only the STEUERKONTO part.
    return {QStringLiteral("(KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?)"), {account, account, account}, {}};
}

// A range of whole numbers: both bounds a range, "from" alone that value.
void numberRange(SelectedBookings &selected, const QString &column, const QString &label, qint32 from, qint32 to)
{
    if (from <= 0)
        return;
    if (to > 0) {
        // A column name cannot be bound as a value, so it is put into the text; the callers pass
        // fixed names only. The numbers themselves stay bound.
        selected.where += QStringLiteral(" AND (%1 >= ? AND %1 <= ?)").arg(column);
        selected.values << from << to;
        selected.criteria << QStringLiteral("%1|von %2 bis %3").arg(label).arg(from).arg(to);
    } else {
        selected.where += QStringLiteral(" AND %1 = ?").arg(column);
        selected.values << from;
        selected.criteria << QStringLiteral("%1|%2").arg(label).arg(from);
    }
}

} // namespace

SelectedBookings allPostedBookings(qint32 account)
{
    // Gives the same clause as selectBookings with untouched criteria, whose posting state is
    // PostedOnly.
    SelectedBookings selected = ofAccount(account);
    selected.where += QStringLiteral(" AND KZGEBUCHT = TRUE");
    return selected;
}

SelectedBookings selectBookings(qint32 account, const BookingCriteria &criteria)
{
    SelectedBookings selected = ofAccount(account);
    const money::Amount from = criteria.betragVon;
    const money::Amount to = criteria.betragBis;
    if (from.sign() > 0 && to.sign() > 0) {
        selected.where += QStringLiteral(" AND ((BETRAGSOLL >= ? AND BETRAGSOLL <= ?) OR (BETRAGHABEN >= ? AND "
                                         "BETRAGHABEN <= ?))");
        // The range is tested on the debit and on the credit column, so both bounds are bound
        // twice. From 100 to 200 binds 100, 200, 100, 200, and a booking passes when either column
        // lies within the range.
        selected.values << from.toDouble() << to.toDouble() << from.toDouble() << to.toDouble();
        selected.criteria << QStringLiteral("Betrag|von %1 bis %2").arg(amountText(from), amountText(to));
    } else if (from.sign() > 0) {
        selected.where += QStringLiteral(" AND (BETRAGSOLL = ? OR BETRAGHABEN = ?)");
        selected.values << from.toDouble() << from.toDouble();
        selected.criteria << QStringLiteral("Betrag|") + amountText(from);
    }
    numberRange(selected, QStringLiteral("GEGENKONTO"), QStringLiteral("Gegenkonto"), criteria.gegenkontoVon,
                criteria.gegenkontoBis);
    numberRange(selected, QStringLiteral("BELEG_NR"), QStringLiteral("Belegnummer"), criteria.belegnummerVon,
                criteria.belegnummerBis);
    const QDate dayFrom = criteria.belegDatumVon;
    const QDate dayTo = criteria.belegDatumBis;
    if (dayFrom.isValid() && dayTo.isValid()) {
        // Whole days: a voucher stamped with a time of day still belongs to its date.
        selected.where += QStringLiteral(" AND (BELEG_DAT >= ? AND BELEG_DAT < ?)");
        // The upper bound is the following day and is itself excluded: 01.03. to 31.03. asks for
        // dates from 01.03. up to, but not including, 01.04.
        selected.values << conv::dateTime(dayFrom) << conv::dateTime(dayTo.addDays(1));
        selected.criteria << QStringLiteral("Belegdatum|von %1 bis %2")
                                 .arg(dayFrom.toString(QStringLiteral("dd.MM.yyyy")),
                                      dayTo.toString(QStringLiteral("dd.MM.yyyy")));
    } else if (dayFrom.isValid()) {
        selected.where += QStringLiteral(" AND (BELEG_DAT >= ? AND BELEG_DAT < ?)");
        selected.values << conv::dateTime(dayFrom) << conv::dateTime(dayFrom.addDays(1));
        selected.criteria << QStringLiteral("Belegdatum|") + dayFrom.toString(QStringLiteral("dd.MM.yyyy"));
    }
    const QString text = criteria.buchungstext;
    if (!text.isEmpty()) {
        selected.where += QStringLiteral(" AND (BUCHTEXT LIKE ?)");
        // The typed text is made literal before the two asterisks are added, so that only these
        // act as wildcards; the other way round they would be taken as plain characters too. The
        // criteria line shows the text as typed.
        selected.values << QString(QStringLiteral("*") + clsDbLayer::SQLLikeLiteral(text) + QStringLiteral("*"));
        selected.criteria << QStringLiteral("Buchungstext|beinhaltet '%1'").arg(text);
    }
    // Compared in lower case, so "Soll" and "SOLL" choose the same side; other text adds no
    // condition.
    const QString side = criteria.kontoart.toLower();
    if (side == QStringLiteral("soll")) {
        selected.where += QStringLiteral(" AND HABEN_SOLL = 'S'");
        selected.criteria << QStringLiteral("Kontoart|nur SOLL-Buchungen");
    } else if (side == QStringLiteral("haben")) {
        selected.where += QStringLiteral(" AND HABEN_SOLL = 'H'");
        selected.criteria << QStringLiteral("Kontoart|nur HABEN-Buchungen");
    }
    // With All neither condition is added, and posted and unposted bookings both come through.
    if (criteria.buchungen == BookingCriteria::Posting::PostedOnly)
        selected.where += QStringLiteral(" AND KZGEBUCHT = TRUE");
    else if (criteria.buchungen == BookingCriteria::Posting::UnpostedOnly)
        selected.where += QStringLiteral(" AND KZGEBUCHT = FALSE");
    return selected;
}

} // namespace accounting::chart
