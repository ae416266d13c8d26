/*
 * Prints two money reports through MemberReport: the cash report of one cash box and the list of
 * donations. The cash report picks the marked bookings out of the cash box, prints and sums them
 * row by row, and works out the new stock from the opening balance. On request it writes that
 * stock back to the cash box, but only once the totals are printed and the report is still without
 * error. The donation list builds its rows as fixed-width text instead of placing columns by
 * centimetre.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <set>

namespace reports {

namespace {

const QString kCashAmountMask = QStringLiteral("##,###,##0.00");

// Where the cash report's columns stand (cm) and how they align (1 left, 3 right).
struct CashColumn
{
    const char *caption;
    float x;
    qint16 align;
};
// cashRow pairs its texts with these entries by index, so a column added, removed or moved here
// needs the same change there. For right-aligned columns x is the right edge.
constexpr CashColumn kCashColumns[] = {{"Einnahmen", 2.5f, 3}, {"Ausgaben", 4.5f, 3},   {"Beleg", 6.0f, 3},
                                       {"Datum", 7.0f, 1},     {"Text", 9.0f, 1},       {"Steuer", 14.5f, 3},
                                       {"Konto", 16.0f, 3},    {"Kost.-St.", 18.0f, 3}, {"Kost.-Tr.", 20.0f, 3}};

// A number printed only when it is set.
QString cashOptional(qint32 value)
{
    return value > 0 ? QString::number(value) : QString();
}

void cashHeader(MemberReport &r, qint32 cashAccount)
{
    r.sheetTitle(QStringLiteral("KASSENBERICHT KONTO: ") + QString::number(cashAccount));
    r.headerText(QString(), -1, 10, false, true, 1);
    r.headerText(QString(), -1, 10, false, true, 1);
    for (const CashColumn &column : kCashColumns)
        r.headerText(QString::fromUtf8(column.caption), column.x, 8, true, false, column.align);
    // The captions carry no line feed, so that they share one line; this empty text ends it.
    r.headerText(QString(), -1, 10, false, true, 1);
    r.headerRule(1.0f, 20.0f);
    r.headerText(QString(), -1, 10, false, true, 1);
}

void cashRow(MemberReport &r, const clsKASSE_BUCHUNGENItem &booking, money::Amount receipt, money::Amount expense)
{
    const QString texts[] = {receipt.sign() > 0 ? receipt.format(kCashAmountMask) : QString(),
                             expense.sign() > 0 ? expense.format(kCashAmountMask) : QString(),
                             QString::number(booking.BELEGNR()),
                             dateText(booking.BELEGDATUM()),
                             booking.BUCHUNGSTEXT(),
                             cashOptional(booking.NR_STEUER()),
                             QString::number(booking.GEGENKONTO()),
                             cashOptional(booking.NR_KOSTENSTELLE()),
                             cashOptional(booking.NR_KOSTENTRAEGER())};
    for (size_t i = 0; i < std::size(kCashColumns); ++i)
        if (!texts[i].isEmpty())
            r.text(texts[i], kCashColumns[i].x, -1, 8, false, false, kCashColumns[i].align);
    // Ends the row whichever cells were left out, as no cell carries a line feed of its own.
    r.text(QString(), -1, -1, 10);
}

} // namespace

void Kassenbericht(const ReportClub &club, clsKASSE_EINSTELLUNGENItem &cashBox, const QList<qint32> &bookingIds,
                   bool VortragSpeichern)
{
    MemberReport r(club, "Kassenbericht");
    cashHeader(r, cashBox.FIBU_KASSENKONTO());

    // As a set, an id given twice still prints and counts its booking once. The rows follow the
    // order of the cash box's bookings, not that of the ids.
    const std::set<qint32> marked(bookingIds.begin(), bookingIds.end());
    const std::shared_ptr<clsKASSE_BUCHUNGEN> bookings = cashBox.Buchungen();
    money::Amount receipts, expenses;
    QDateTime latest;
    for (qint32 i = 1; r.ok() && bookings && i <= bookings->CountAll(); ++i) {
        const auto booking = bookings->Item(i);
        if (!marked.count(booking->ID()))
            continue;
        // Both amounts count only above zero, here as in cashRow, so the sums agree with what the
        // columns show.
        const money::Amount receipt = money::Amount::fromDouble(booking->EINNAHMEN());
        const money::Amount expense = money::Amount::fromDouble(booking->AUSGABEN());
        cashRow(r, *booking, receipt, expense);
        if (receipt.sign() > 0)
            receipts += receipt;
        if (expense.sign() > 0)
            expenses += expense;
        // A booking without a printable date never becomes the latest; the first dated one is
        // taken as it is, later ones only when they are newer.
        if (!dateText(booking->BELEGDATUM()).isEmpty() && (!latest.isValid() || booking->BELEGDATUM() > latest))
            latest = booking->BELEGDATUM();
    }
    // Must be read before setVORTRAG below replaces it. With 100.00 carried forward, receipts of
    // 50.00 and expenses of 30.00, the new stock is 120.00.
    const money::Amount opening = money::Amount::fromDouble(cashBox.VORTRAG());
    const money::Amount stock = opening + receipts - expenses;
    r.text(QString(), -1, -1, 10);
    r.rule(1.0f, -1, 20.0f, -1);
    r.text(QString(), -1, -1, 10);
    r.text(QString(), -1, -1, 10);
    const std::pair<const char *, money::Amount> totals[] = {{"Anfangsbestand:", opening},
                                                             {"Summe Einnahmen:", receipts},
                                                             {"Summe Ausgaben:", expenses},
                                                             {"Neuer Bestand:", stock}};
    for (size_t i = 0; i < std::size(totals); ++i) {
        r.text(QString::fromUtf8(totals[i].first), -1, -1, 8, false, false);
        // The last line has no line feed: nothing follows it.
        r.text(totals[i].second.format(kCashAmountMask), 6.0f, -1, 8, true, i + 1 < std::size(totals), 3);
    }
    // A stock of 0 is carried forward too: the bookings leave the cash book with the hand-over, and an old stock
    // kept here would stand as the cash box's balance.
    if (!r.ok() || !VortragSpeichern)
        return r.finish();
    cashBox.setVORTRAG(stock.toDouble());
    // Without a dated booking the carry-forward gets the Jet date zero instead of an invalid date.
    cashBox.setKASSENVORTRAG(latest.isValid() ? latest : conv::fromJetDate(0));
    cashBox.Apply(nullptr);
    r.finish();
}

void Spendenliste(const ReportClub &club, clsBJOURNAL &donations, const QString &Spendenjahr)
{
    MemberReport r(club, "Spendenliste");
    r.headerBlock(QStringLiteral("Spendenliste ") + Spendenjahr,
                  QStringLiteral("Mitgl-Nr     Mitglied                   Spendenart         Datum          Betrag"));
    for (qint32 i = 1; i <= donations.CountAll(); ++i) {
        const auto booking = donations.Item(i);
        if (booking->KZSTORNIERT())
            continue;
        const auto payer = booking->Zahler();
        // The fields and the blanks between them add up to 80 characters: they start at 0, 13, 40,
        // 59 and 70, which the caption line above matches. A booking without a payer keeps its row
        // with a blank name.
        r.line(fixedField(QString::number(booking->MITGL_NR()), 12) + QLatin1Char(' ') +
               fixedField(payer ? payer->FullName() : QString(), 26) + QLatin1Char(' ') +
               fixedField(booking->BSText(), 18) + QLatin1Char(' ') + fixedField(dateText(booking->BUCH_DAT()), 10) +
               QLatin1Char(' ') + XF_RightAlign(booking->credit().format(QStringLiteral("0.00")), 10));
    }
    r.line(QString());
    // The collection supplies this total; it is not added up from the rows, so a change to what
    // the loop skips does not change it.
    r.line(QStringLiteral("Summe der Spenden: ") + donations.Kontostand2(false).format(QStringLiteral("0.00")));
    r.finish();
}

} // namespace reports
