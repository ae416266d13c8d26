/*
 * Converts batches of the older accounting, held as DBF tables, into batch and booking rows.
 * importBatch writes the batch head first, because each booking needs its ID, then decodes both
 * accounts of a row, picks the tax key, splits the amount, and finally turns the booking round if
 * its main account calls for it. The lastPosting hash is shared across calls, so the caller passes
 * the same one for every batch of a year.
 */
#include "ImportBookings.h"

#include "fibu/lifecycle/YearRows.h"
#include "fibu/masterdata/TaxSplit.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"

namespace fibu::oldimport {

namespace {

// An account of an older booking: its number, the tax key it carries, whether the booking is turned round.
struct DecodedAccount
{
    qint32 account = 0;
    // Points into the hash of the YearKeys passed in, so it is valid only while that hash lives
    // unchanged.
    const TaxKey *taxKey = nullptr;
    bool swap = false;
};

// Short numbers are accounts with the tax key of their settings; from five digits on the last four are the account,
// and digits before the last five name the tax key.
DecodedAccount importDecodeAccount(const QVariant &value, const YearKeys &keys)
{
    // For example, 1400 is account 1400 with the key from its settings, 81400 is account 1400
    // without a key, and 3081400 is account 1400 with key 30. The fifth digit from the right is
    // dropped.
    DecodedAccount decoded;
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return decoded;
    // Going through a number drops decimals and leading zeros, so the length test sees the
    // significant digits: "00420" becomes "420".
    const QString text = QString::number(qint64(value.toDouble()));
    qint32 taxKey = 0;
    if (text.size() < 5) {
        decoded.account = text.toInt();
        taxKey = keys.accountTax.value(decoded.account, 0);
    } else {
        decoded.account = text.right(4).toInt();
        taxKey = text.size() >= 6 ? text.left(text.size() - 5).toInt() : 0;
        decoded.swap = true;
    }
    // A key number the year does not know leaves the pointer null, and the booking is handled as
    // untaxed.
    if (taxKey > 0 && keys.taxKeys.contains(taxKey))
        decoded.taxKey = &keys.taxKeys.find(taxKey).value();
    // A short number turns the booking round only if its settings led to a known tax key; longer
    // ones have set this already.
    if (text.size() < 5 && decoded.taxKey)
        decoded.swap = true;
    return decoded;
}

QVariant importNumberOrNull(const QVariant &value)
{
    // Keeps an empty cell empty instead of storing it as 0.
    return value.isNull() ? QVariant() : QVariant(value.toDouble());
}

} // namespace

QDate oldPeriodDate(const QString &period, int from)
{
    if (period.size() < from + 6)
        return QDate();
    bool ok1 = false, ok2 = false, ok3 = false;
    const int day = period.mid(from, 2).toInt(&ok1);
    const int month = period.mid(from + 2, 2).toInt(&ok2);
    const int year = period.mid(from + 4, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return QDate();
    // Two-digit years below 30 belong to this century: 29 gives 2029, 30 gives 1930. Digits that
    // form no real day, such as 31 February, still yield an invalid date.
    return QDate(year < 30 ? 2000 + year : 1900 + year, month, day);
}

qint64 importBatch(YearRows &rows, const OldBatch &batch, const QString &yearText, const YearKeys &keys,
                   QHash<qint32, QDate> &lastPosting)
{
    BatchColumns head;
    // The last three digits become the batch number, so "10012" is stored as 12.
    head[clsFIBUSTAPELItem::Col_NR] = batch.number.right(3).toInt();
    head[clsFIBUSTAPELItem::Col_NAME] = QString(QStringLiteral("Import aus ABR") + batch.number);
    if (batch.von.isValid())
        head[clsFIBUSTAPELItem::Col_VON] = conv::dateTime(batch.von);
    if (batch.bis.isValid())
        head[clsFIBUSTAPELItem::Col_BIS] = conv::dateTime(batch.bis);
    head[clsFIBUSTAPELItem::Col_Buchungsjahr] = yearText;
    head[clsFIBUSTAPELItem::Col_KZGESCHLOSSEN] = batch.posted;
    if (batch.posted)
        head[clsFIBUSTAPELItem::Col_GESCHLOSSEN_AM] = conv::dateTime(batch.bis);
    head[clsFIBUSTAPELItem::Col_GESCHLOSSEN_VON] = 0;
    const qint32 batchId = rows.addBatch(head);
    if (batchId < 1)
        return -1;
    // The head stays in the year even without a booking file, and 0 is not a failure.
    if (!batch.hasBookings)
        return 0;

    const DbfTable &file = batch.bookings;
    const int fLfdNr = file.fieldIndex(QStringLiteral("LFD_NR")), fKonto = file.fieldIndex(QStringLiteral("KONTO")),
              fGgKto = file.fieldIndex(QStringLiteral("GGKTO")), fSide = file.fieldIndex(QStringLiteral("SOLL_HAB")),
              fBetrag = file.fieldIndex(QStringLiteral("BETRAG")), fDate = file.fieldIndex(QStringLiteral("BELEG_DAT")),
              fBelegNr = file.fieldIndex(QStringLiteral("BELEG_NR")),
              fText = file.fieldIndex(QStringLiteral("BUCHTEXT")), fK1 = file.fieldIndex(QStringLiteral("K_KOST1")),
              fK2 = file.fieldIndex(QStringLiteral("K_KOST2")), fG1 = file.fieldIndex(QStringLiteral("G_KOST1")),
              fG2 = file.fieldIndex(QStringLiteral("G_KOST2"));
    BookingColumns row;
    for (qsizetype r = 0; r < file.rowCount(); ++r) {
        // Cleared for each row because tax and date columns are set conditionally; values of the
        // previous booking would otherwise carry over.
        row.fill(QVariant());
        row[clsFIBUBUCHUNGENItem::Col_STAPELNR] = batchId;
        row[clsFIBUBUCHUNGENItem::Col_LFD_NR] = importNumberOrNull(file.value(r, fLfdNr));
        const DecodedAccount konto = importDecodeAccount(file.value(r, fKonto), keys);
        const DecodedAccount gegen = importDecodeAccount(file.value(r, fGgKto), keys);
        // The contra account's tax key counts when it has one; it never turns the booking round.
        const TaxKey *tax = gegen.taxKey ? gegen.taxKey : konto.taxKey;
        row[clsFIBUBUCHUNGENItem::Col_KONTO] = konto.account;
        row[clsFIBUBUCHUNGENItem::Col_GEGENKONTO] = gegen.account;
        row[clsFIBUBUCHUNGENItem::Col_WKZ] = QStringLiteral("EUR");
        QString side = file.value(r, fSide).toString().trimmed().toUpper();
        row[clsFIBUBUCHUNGENItem::Col_HABEN_SOLL] = side;

        // "i.H." takes the tax out of the gross amount, "v.H." adds it to the net amount: the key's one split.
        const QVariant betrag = file.value(r, fBetrag);
        fibu::TaxSplit split;
        if (!betrag.isNull()) {
            const money::Amount amount = money::Amount::fromDouble(betrag.toDouble());
            // Without a tax key, gross and net are both the full amount and the tax is zero.
            split = {amount, amount, {}};
            if (tax)
                split = tax->addedToNet ? fibu::splitNet(amount, tax->rate) : fibu::splitGross(amount, tax->rate);
        }
        const bool debit = side == QLatin1String("S");
        // The gross amount goes to the side the row names, the net to the other. For 119.00 with
        // 19 percent included, "S" gives 119.00 in BETRAGSOLL, 100.00 in BETRAGHABEN and 19.00
        // tax.
        row[clsFIBUBUCHUNGENItem::Col_BETRAGSOLL] = (debit ? split.gross : split.net).toDouble();
        row[clsFIBUBUCHUNGENItem::Col_BETRAGHABEN] = (debit ? split.net : split.gross).toDouble();
        row[clsFIBUBUCHUNGENItem::Col_STEUERBETRAG] = split.tax.toDouble();
        if (tax) {
            row[clsFIBUBUCHUNGENItem::Col_NR_STEUER] = tax->nr;
            row[clsFIBUBUCHUNGENItem::Col_STEUERKONTO] = tax->account;
        }
        const QVariant date = file.value(r, fDate);
        if (date.isValid())
            row[clsFIBUBUCHUNGENItem::Col_BELEG_DAT] = conv::dateTime(date.toDate());
        row[clsFIBUBUCHUNGENItem::Col_BELEG_NR] = importNumberOrNull(file.value(r, fBelegNr));
        QString text = file.value(r, fText).toString().trimmed();
        text.replace(QLatin1Char('\''), QChar(0x00B4));
        row[clsFIBUBUCHUNGENItem::Col_BUCHTEXT] = text.isEmpty() ? QStringLiteral("kein Buchungstext") : text;
        row[clsFIBUBUCHUNGENItem::Col_nr_kostenstelle1] = importNumberOrNull(file.value(r, fK1));
        row[clsFIBUBUCHUNGENItem::Col_nr_kostentraeger1] = importNumberOrNull(file.value(r, fK2));
        row[clsFIBUBUCHUNGENItem::Col_nr_kostenstelle2] = importNumberOrNull(file.value(r, fG1));
        row[clsFIBUBUCHUNGENItem::Col_nr_kostentraeger2] = importNumberOrNull(file.value(r, fG2));
        // The account that carries the tax key ends on the contra (net) side.
        if (konto.swap) {
            // Accounts, amounts and cost fields must change sides together, or an amount would end
            // on the wrong account. A row "S" with 119.00 and 100.00 becomes "H" with 100.00 in
            // BETRAGSOLL and 119.00 in BETRAGHABEN, so the gross still lies on the named side.
            std::swap(row[clsFIBUBUCHUNGENItem::Col_KONTO], row[clsFIBUBUCHUNGENItem::Col_GEGENKONTO]);
            std::swap(row[clsFIBUBUCHUNGENItem::Col_BETRAGSOLL], row[clsFIBUBUCHUNGENItem::Col_BETRAGHABEN]);
            std::swap(row[clsFIBUBUCHUNGENItem::Col_nr_kostenstelle1], row[clsFIBUBUCHUNGENItem::Col_nr_kostenstelle2]);
            std::swap(row[clsFIBUBUCHUNGENItem::Col_nr_kostentraeger1],
                      row[clsFIBUBUCHUNGENItem::Col_nr_kostentraeger2]);
            row[clsFIBUBUCHUNGENItem::Col_HABEN_SOLL] = debit ? QStringLiteral("H") : QStringLiteral("S");
        }
        row[clsFIBUBUCHUNGENItem::Col_KZGEBUCHT] = batch.posted;
        // Rows written before a failure are not taken back here; this function opens no
        // transaction.
        if (rows.addBooking(row) < 1)
            return -1;
        if (batch.bis.isValid())
            for (const int column : {int(clsFIBUBUCHUNGENItem::Col_KONTO), int(clsFIBUBUCHUNGENItem::Col_GEGENKONTO),
                                     int(clsFIBUBUCHUNGENItem::Col_STEUERKONTO)}) {
                // Read from the row after the swap; an untaxed booking has no tax account, which
                // gives 0 and is skipped. An account not yet in the hash yields an invalid date,
                // which sorts before every valid one, so its first batch is entered, and batches
                // may come in any order.
                const qint32 account = row[size_t(column)].toInt();
                if (account > 0 && lastPosting.value(account) < batch.bis)
                    lastPosting.insert(account, batch.bis);
            }
    }
    return file.rowCount();
}

} // namespace fibu::oldimport
