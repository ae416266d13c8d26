/*
 * Prints the ledger sheet of one account: figures brought in from earlier batches, the bookings of
 * the chosen batches, and new figures in a closing block. chosenBatchBookings reads the bookings
 * of the chosen batches, accountSheetBookings picks those that touch one account and puts
 * opening-balance bookings first, and Kontoblatt prints such a list. While printing, a
 * SheetFigures adds up the amounts; at a page break the closing block turns it into a FiveFigures,
 * which feeds the opening block of the next page. The order of the list matters, because a row of
 * asterisks is drawn where opening bookings end.
 */
#include "AccountingReports.h"
#include "BookingLines.h"

#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

namespace accreports {

namespace {

const HeaderGeometry kSheetGeometry{10, 10, 15, 19, 2};
// The room (twips) below which a page is ended with its closing block.
constexpr qint32 kSheetRoom = 2500;
// Where the "GgKonto" column and the bookings' values of an opening-balance query name the carry-forward account.
constexpr qint32 kOpeningContra = 9000;

// The sign becomes a letter: credit is positive, so -50 prints as 50 with S and 50 prints with H.
// Zero also gets H.
QString signedText(money::Amount value)
{
    return amountText(value.abs()) + (value.sign() < 0 ? QStringLiteral(" S") : QStringLiteral(" H"));
}

// The figures a sheet carries from page to page.
struct SheetFigures
{
    QDateTime lastDate;
    money::Amount opening; // credit positive
    money::Amount debit;
    money::Amount credit;
    money::Amount openingDebit; // of the chosen batches' opening-balance bookings
    money::Amount openingCredit;

    // Opening bookings enter both opening and the debit or credit total, so they are taken out
    // here to keep them from counting twice. Starting from zero, an opening credit of 100 and a
    // later debit of 30 give opening 100, closing debit 30, closing credit 0 and a balance of 0 -
    // 30 + 100 = 70, printed with H.
    money::Amount closingDebit() const { return debit - openingDebit; }
    money::Amount closingCredit() const { return credit - openingCredit; }
    money::Amount closingBalance() const { return closingCredit() - closingDebit() + opening; }
};

struct FiveFigures
{
    QDateTime date;
    money::Amount opening, balance, debit, credit;
};

void sheetFigureRow(AccountingReport &report, const FiveFigures &f)
{
    // 1 January 1900 is the starting value for "no booking yet" and leaves the date blank, as does
    // an invalid date.
    if (f.date.isValid() && f.date.date() > QDate(1900, 1, 1))
        report.field(longDate(f.date), -1);
    report.field(signedText(f.opening), 8, Right);
    report.field(signedText(f.balance), 12, Right);
    report.field(amountText(f.debit), 16.5f, Right);
    report.lineEnd(amountText(f.credit), 19, Right, 8);
}

void sheetOpeningBlock(AccountingReport &report, const FiveFigures &f)
{
    report.lineEnd(QStringLiteral("Jahresverkehrszahlen alt"), 19, Right, 8, true);
    report.field(QStringLiteral("Letzte Buchung"), -1, Left, 8, true);
    report.field(QStringLiteral("EB-Wert alt"), 8, Right, 8, true);
    report.field(QStringLiteral("Saldo alt"), 12, Right, 8, true);
    report.field(QStringLiteral("SOLL"), 16.5f, Right, 8, true);
    report.lineEnd(QStringLiteral("HABEN"), 19, Right, 8, true);
    sheetFigureRow(report, f);
    report.rowEnd();
    report.rowEnd();
    report.field(QStringLiteral("BelegDat"), -1, Left, 8, true);
    report.field(QStringLiteral("PN"), 4, Right, 8, true);
    report.field(QStringLiteral("GgKonto"), 6, Right, 8, true);
    report.field(QStringLiteral("Buchungstext"), 6.3f, Left, 8, true);
    report.field(QStringLiteral("Steuer"), 11, Left, 8, true);
    report.field(QStringLiteral("BelegNr"), 14, Right, 8, true);
    report.field(QStringLiteral("Umsatz Soll"), 16.5f, Right, 8, true);
    report.lineEnd(QStringLiteral("Umsatz Haben"), 19, Right, 8, true);
    report.rule(2, 19);
    report.rowEnd();
}

// Returns the figures it printed, so that the next page's "alt" values equal this page's "neu"
// values.
FiveFigures sheetClosingBlock(AccountingReport &report, const SheetFigures &s)
{
    report.lineEnd(QStringLiteral(" "), -1, Left, 10, false, 25.5f);
    report.rule(2, 19);
    report.lineEnd(QStringLiteral("Jahresverkehrszahlen neu"), 19, Right, 8, true);
    report.field(QStringLiteral("gebucht bis"), -1, Left, 8, true);
    report.field(QStringLiteral("EB-Wert neu"), 8, Right, 8, true);
    report.field(QStringLiteral("Saldo neu"), 12, Right, 8, true);
    report.field(QStringLiteral("SOLL"), 16.5f, Right, 8, true);
    report.lineEnd(QStringLiteral("HABEN"), 19, Right, 8, true);
    const FiveFigures closing{s.lastDate, s.opening, s.closingBalance(), s.closingDebit(), s.closingCredit()};
    // The closing date prints whatever it is: the sheet's last booking date.
    report.field(longDate(closing.date), -1);
    report.field(signedText(closing.opening), 8, Right);
    report.field(signedText(closing.balance), 12, Right);
    report.field(amountText(closing.debit), 16.5f, Right);
    report.lineEnd(amountText(closing.credit), 19, Right, 8);
    return closing;
}

} // namespace

std::optional<std::vector<BookingLine>> chosenBatchBookings(clsDbLayer &layer, const QList<qint32> &batches)
{
    // No batches means no bookings, which is a success and not a failed read; it also avoids an IN
    // list with nothing in it.
    if (batches.isEmpty())
        return std::vector<BookingLine>();
    QVariantList values;
    const QString inBatches = fibu::placeholders(batches, values);
    return readBookings(layer, QStringLiteral("STAPELNR IN (") + inBatches + QLatin1Char(')'), values,
                        QStringLiteral("BELEG_DAT ASC, BELEG_NR ASC, LFD_NR ASC"), QStringLiteral("Kontoblatt"));
}

// Returns pointers into chosen, which must stay alive and unchanged while the result is used.
// Opening bookings come first, and within each of the two parts the order of chosen is kept.
AccountLines accountSheetBookings(const std::vector<BookingLine> &chosen, qint32 account)
{
    AccountLines opening, others;
    for (const BookingLine &b : chosen) {
        // For account 1000, a booking of 1000 against 9000 is an opening booking. Other bookings
        // against 9000 are dropped unless the sheet is for 9000 itself; then all its bookings go
        // into the second list in their given order.
        if (account != kOpeningContra && b.konto == account && b.gegenkonto == kOpeningContra)
            opening.push_back(&b);
        else if ((b.konto == account || b.gegenkonto == account || b.steuerkonto == account) &&
                 (account == kOpeningContra || b.gegenkonto != kOpeningContra))
            others.push_back(&b);
    }
    opening.insert(opening.end(), others.begin(), others.end());
    return opening;
}

bool Kontoblatt(const AccountingClub &club, clsFIBUKONTENItem &account, const AccountSheetChoice &choice,
                const AccountLines &bookings)
{
    AccountingReport report(club, QStringLiteral("Kontoblatt"));
    if (!report.open({prnDINA4Hoch, 2, 1, 1, QStringLiteral("Kontoblatt ") + number4(account.NR()), false,
                      account.SEITEN_KONTOBLATT()}))
        return false;
    auto year = report.year();
    const qint32 nr = account.NR();
    report.headerText(QStringLiteral("KONTOBLATT für das Konto"), -1, 10, true, false);
    report.headerText(number4(nr) + QStringLiteral("  /  ") + account.NAME(), 7, 8, false, false);
    report.headerText(QStringLiteral("gedruckt:"), kSheetGeometry.L, 10, true, false);
    report.headerText(longDate(platform::now()), kSheetGeometry.R, 10, true, true, Right);
    report.headerText(report.clubName(), -1, 10, true, false);
    report.headerText(QStringLiteral("Seite:"), kSheetGeometry.L, 10, true, false);
    report.headerText(QStringLiteral("[PAGE]"), kSheetGeometry.R, 10, true, true, Right);
    report.clientRows(10);
    report.headerBlank();
    report.headerText(QStringLiteral("ausgewählte Stapel:"), -1, 10, false, true);
    report.headerText(idLine(choice.chosenBatches), -1, 10, false, true);
    report.headerBlank();

    SheetFigures s;
    s.lastDate = conv::dateTime(QDate(1900, 1, 1));
    FiveFigures pageStart{s.lastDate, {}, {}, {}, {}};
    if (!choice.earlierBatches.isEmpty()) {
        QStringList ids;
        for (qint32 id : choice.earlierBatches)
            ids << QString::number(id);
        // The earlier batches go in as a comma-separated list, such as "3,5,9". The result seeds
        // both the running figures and the first page's opening block, so the two start from the
        // same values.
        const clsFIBUKONTENItem::Eingangszeile e = account.GenerateEingangszeilenWerte(ids.join(QLatin1Char(',')));
        if (e.latest.isValid())
            s.lastDate = e.latest;
        s.opening = e.opening;
        s.debit = e.debit;
        s.credit = e.credit;
        pageStart = {s.lastDate, e.opening, e.balance, e.debit, e.credit};
    }
    const qint32 carryForward = year->Festkonten()->Saldokonto();
    const YearLookups lookups(*year);
    // An opening booking has the carry-forward account as its contra account. The test is off when
    // no such account is set, and on the sheet of that account itself, where bookings count as
    // ordinary turnover.
    const auto isOpening = [&](const BookingLine &b) {
        return carryForward > 0 && nr != carryForward && b.gegenkonto == carryForward && b.konto != carryForward;
    };

    bool pageOpen = false;
    bool previousOpening = false;
    for (const BookingLine *line : bookings) {
        const BookingLine &b = *line;
        // The opening block is printed only once a booking is there to follow it, which is why a
        // page break below just clears the flag.
        if (!pageOpen) {
            sheetOpeningBlock(report, pageStart);
            pageOpen = true;
        }
        const bool opening = isOpening(b);
        // Marks the change from opening bookings to ordinary ones; it is drawn once as long as the
        // opening bookings stand together at the front.
        if (previousOpening && b.gegenkonto != carryForward)
            report.lineEnd(QString(116, QLatin1Char('*')), -1, Left, 8);
        previousOpening = opening;

        report.field(shortDate(b.belegDat), -1);
        report.field(QString::number(b.seitePN), 4, Right);
        if (b.konto == nr)
            report.field(QString::number(b.gegenkonto), 6, Right);
        if (b.gegenkonto == nr)
            report.field(QString::number(b.konto), 6, Right);
        if (b.steuerkonto == nr)
            report.field(QString::number(b.konto) + QStringLiteral(" / ") + QString::number(b.gegenkonto), 6, Right);
        report.field(shortened(b.buchtext, 30, 27), 6.3f);
        if (const YearLookups::TaxKey *key = b.nrSteuer > 0 ? lookups.taxKey(b.nrSteuer) : nullptr)
            report.field((key->typ == 1 ? QStringLiteral("U ") : QStringLiteral("V ")) + percentText(key->prozentsatz),
                         11);
        report.field(plainNumber(b.belegNr), 14, Right);
        // Takes the date of the row just printed, not the highest date so far, so the closing date
        // depends on the order of the list.
        s.lastDate = b.belegDat;
        // S debits konto and credits gegenkonto and steuerkonto; any other value is handled as H.
        const bool debitSide = b.habenSoll == QStringLiteral("S");
        if (opening) {
            if (debitSide) {
                s.opening -= b.betragSoll;
                s.openingDebit += b.betragSoll;
            } else {
                s.opening += b.betragHaben;
                s.openingCredit += b.betragHaben;
            }
        }
        const auto debit = [&](money::Amount value, bool counts) {
            report.field(amountText(value), 16.5f, Right);
            if (counts)
                s.debit += value;
        };
        const auto credit = [&](money::Amount value, bool counts) {
            report.field(amountText(value), 19, Right);
            if (counts)
                s.credit += value;
        };
        // An account that stands on both sides of a booking shows the amount in both columns but
        // adds it to neither total: 1000 against 1000 with 50 prints twice and moves nothing.
        if (b.konto == nr)
            debitSide ? debit(b.betragSoll, b.gegenkonto != nr) : credit(b.betragHaben, b.gegenkonto != nr);
        if (b.gegenkonto == nr)
            debitSide ? credit(b.betragHaben, b.konto != nr) : debit(b.betragSoll, b.konto != nr);
        if (b.steuerkonto == nr)
            debitSide ? credit(b.steuerBetrag, true) : debit(b.steuerBetrag, true);
        const qint32 room = report.rowEnd();
        // The page ends once 2500 twips or less remain, about 4.4 cm at 1440 twips to the inch.
        // The closing block has to be written before newPage so that it lands on the page it sums
        // up, and its figures are kept for the next opening block.
        if (room >= 1 && room <= kSheetRoom) {
            pageStart = sheetClosingBlock(report, s);
            report.newPage();
            pageOpen = false;
        }
    }
    sheetClosingBlock(report, s);
    return report.complete();
}

} // namespace accreports
