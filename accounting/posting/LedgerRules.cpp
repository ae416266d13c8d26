/*
 * Reads what is known of a batch and its accounting year and builds the German refusals that rest
 * on it. storedPeriod fills one LedgerPeriod from two databases, the batch from the year's own and
 * the year from the global one, and the closed-year and closed-batch texts take their name and
 * number from that struct. The cent check and the remaining texts work on their arguments alone
 * and read nothing.
 */
#include "fibu/posting/LedgerRules.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/root/basAllgemein.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"

#include <cmath>

namespace fibu {

// Either half may stay at its defaults, so a caller tests batchStored or yearKnown before it
// relies on the dates and flags beside them. A read that failed leaves the same defaults as a row
// that is not there; whoever must tell them apart watches the context for errors.
LedgerPeriod storedPeriod(clsDbLayer *year, qint32 batchId, qint32 yearId, const QString &objekt,
                          const QString &routine)
{
    LedgerPeriod period;
    if (year && batchId >= 1) {
        const DBRecordsetPtr batch = year->OpenRecordset(
            QStringLiteral("SELECT NR, BIS, KZGESCHLOSSEN, ID_BUCHUNGSJAHR FROM STAPEL WHERE ID = ?"), {batchId},
            objekt, routine);
        if (batch && batch->RecordCount() > 0) {
            period.batchStored = true;
            period.batchNr = batch->Value(0).toInt();
            period.batchBis = conv::CDate(batch->Value(1)).date();
            period.batchClosed = batch->Value(2).toBool();
            // A year given by the caller wins. With yearId 0 and a batch stored under year 7, the
            // year row 7 is read below.
            if (yearId < 1)
                yearId = batch->Value(3).toInt();
        }
    }
    clsDbLayer *master = GlobalDbLayer();
    if (!master || yearId < 1)
        return period;
    const DBRecordsetPtr row =
        master->OpenRecordset(QStringLiteral("SELECT NAME, VON, BIS, KZGESCHLOSSEN FROM BUCHUNGSJAHR WHERE ID = ?"),
                              {yearId}, objekt, routine);
    if (!row || row->RecordCount() == 0)
        return period;
    period.yearKnown = true;
    period.yearName = row->Value(0).toString();
    period.yearVon = conv::CDate(row->Value(1)).date();
    period.yearBis = conv::CDate(row->Value(2)).date();
    period.yearClosed = row->Value(3).toBool();
    return period;
}

// 12.345 lies about 0.005 from the nearest cent and is refused, while 0.1 + 0.2 lies far less than
// 1e-6 from 0.30 and passes. Infinity and NaN are refused before any conversion.
bool wholeCents(double amount)
{
    // A typed amount reaches the column as the double nearest to its cents; a sum worked out in doubles lies a few
    // units of the last place beside it, which is no fraction of a cent.
    return std::isfinite(amount) && std::abs(money::Amount::fromDouble(amount).toDouble() - amount) <= 1e-6;
}

QString closedYearRefusal(const LedgerPeriod &period)
{
    return QStringLiteral("Das Buchungsjahr %1 ist abgeschlossen: seine Stapel und Buchungen können nicht mehr "
                          "angelegt, geändert oder gelöscht werden.")
        .arg(period.yearName);
}

QString bookingLabel(double belegNr, const QDate &belegDat, const QString &text)
{
    // The cast to an integer keeps a long number readable: QString::number would turn the double
    // 1234567 into 1.23457e+06.
    return QStringLiteral("Beleg %1 vom %2 (%3)")
        .arg(QString::number(qint64(belegNr)), belegDat.toString(QStringLiteral("dd.MM.yyyy")), text);
}

QString takenOverRefusal(const QString &what, const QStringList &labels)
{
    // One label is set into a singular sentence; any other count takes the plural with one label
    // to a line.
    return what + QStringLiteral(" kann nicht gelöscht werden: ") +
           (labels.size() == 1 ? QStringLiteral("die Buchung %1 wurde aus dem Kassenbuch übernommen. Im Kassenbuch "
                                                "steht sie als übertragen; gelöscht stünde sie in keinem der beiden "
                                                "Bücher mehr.")
                                     .arg(labels.front())
                               : QStringLiteral("diese Buchungen wurden aus dem Kassenbuch übernommen. Im Kassenbuch "
                                                "stehen sie als übertragen; gelöscht stünden sie in keinem der beiden "
                                                "Bücher mehr:\n") +
                                     labels.join(QLatin1Char('\n')));
}

QString postedDeleteAdvice(bool takenOver)
{
    return (takenOver ? QStringLiteral("Was aus dem Kassenbuch übernommen wurde, kann nach dem Verbuchen nicht mehr "
                                       "ins Kassenbuch zurückgegeben werden. ")
                      : QString()) +
           QStringLiteral("Berichtigen Sie eine falsche Buchung mit einer Gegenbuchung in einem offenen Stapel.");
}

QString closedBatchRefusal(const LedgerPeriod &period)
{
    return QStringLiteral("Der Stapel %1 ist gebucht: seine Buchungen können nicht mehr angelegt, geändert oder "
                          "gelöscht werden.")
        .arg(period.batchNr);
}

} // namespace fibu
