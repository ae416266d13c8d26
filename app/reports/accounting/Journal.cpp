#include "AccountingReports.h"
#include "BookingLines.h"

#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <map>

namespace accreports {

namespace {

const HeaderGeometry kJournalGeometry{12, 10, 24, 28, 1};

struct JournalColumns
{
    Column belegDat{QStringLiteral("BelegDat"), -1, Left};
    Column text{QStringLiteral("Buchungstext"), 3, Left};
    Column belegNr{QStringLiteral("BelegNr"), 8, Right};
    Column konto{QStringLiteral("Konto"), 9.5f, Right};
    Column gegenkonto{QStringLiteral("GgKonto"), 11, Right};
    Column soll{QStringLiteral("Soll"), 13, Right};
    Column haben{QStringLiteral("Haben"), 15, Right};
    Column stSoll{QStringLiteral("St. Soll"), 17, Right};
    Column stHaben{QStringLiteral("St. Haben"), 19, Right};
    Column stSatz{QStringLiteral("St. Satz"), 21, Right};
    Column stKonto{QStringLiteral("St. Konto"), 22.5f, Right};
    Column kostSt{QStringLiteral("Kost-St."), 24, Right};
    Column kostTr{QStringLiteral("Kost-Tr."), 25.5f, Right};
    Column mitglied{QStringLiteral("Mitg.-Nr."), 27, Right};

    std::vector<Column> all() const
    {
        return {belegDat, text,    belegNr, konto,   gegenkonto, soll,   haben,
                stSoll,   stHaben, stSatz,  stKonto, kostSt,     kostTr, mitglied};
    }
};

} // namespace

bool Journal(const AccountingClub &club, clsFIBUSTAPELItem &batch, qint32 startPage)
{
    AccountingReport report(club, QStringLiteral("Journal"));
    if (!report.open({prnDINA4Quer, 1, 2, 2, QStringLiteral("Journal"), true, startPage}))
        return false;
    auto year = report.year();
    const JournalColumns c;
    report.titleRows(batchTitle(QStringLiteral("JOURNAL"), batch, *year), kJournalGeometry,
                     {batchPeriod(batch), 15.6f, 10, true, Centre});
    report.headerBlank();
    report.clientRows(kJournalGeometry.H);
    report.headerBlank();
    report.headerText(QStringLiteral("Basiswährung: EUR"), -1, 8, true, true);
    report.headerBlank();
    report.headerBlank();
    report.captionBlock(c.all(), kJournalGeometry);

    const auto bookings =
        readBookings(*year->myDbLayer(), QStringLiteral("KZGEBUCHT = TRUE AND STAPELNR = ?"), {batch.ID()},
                     QStringLiteral("BELEG_DAT ASC, BELEG_NR ASC"), QStringLiteral("Journal"));
    if (!bookings) {
        report.fail(QStringLiteral("Die Buchungen des Stapels konnten nicht gelesen werden."));
        return false;
    }
    const YearLookups lookups(*year);
    MemberNumbers members;
    money::Amount sollTotal, habenTotal, stSollTotal, stHabenTotal;
    // Tax per tax account, credit positive: the collective accounts.
    std::map<qint32, money::Amount> collective;
    bool anyTax = false;

    for (const BookingLine &b : *bookings) {
        const bool credit = b.habenSoll == QStringLiteral("H");
        const money::Amount gross = credit ? b.betragHaben : b.betragSoll;
        const QString date = longDate(b.belegDat);
        const QString text = b.buchtext.left(30);
        const QString belegNr = plainNumber(b.belegNr);

        // The account's line.
        report.field(date, c.belegDat);
        report.field(text, c.text);
        report.field(belegNr, c.belegNr);
        report.field(number4(b.konto), c.konto);
        report.field(number4(b.gegenkonto), c.gegenkonto);
        report.field(amountText(gross), credit ? c.haben : c.soll);
        (credit ? habenTotal : sollTotal) += gross;
        report.field(lookups.costGroup(b.kostenstelle1, 1), c.kostSt);
        report.field(lookups.costGroup(b.kostentraeger1, 2), c.kostTr);
        report.rowEnd();

        // The counter line, with the tax on the counter side.
        report.field(date, c.belegDat);
        report.field(text, c.text);
        report.field(belegNr, c.belegNr);
        report.field(number4(b.gegenkonto), c.konto);
        report.field(number4(b.konto), c.gegenkonto);
        money::Amount net = gross;
        const bool sided = b.habenSoll == QStringLiteral("S") || credit;
        if (b.nrSteuer > 0 && sided) {
            const YearLookups::TaxKey *key = lookups.taxKey(b.nrSteuer);
            report.field(amountText(b.steuerBetrag), credit ? c.stSoll : c.stHaben);
            (credit ? stSollTotal : stHabenTotal) += b.steuerBetrag;
            if (key) {
                report.field(rateText(key->prozentsatz) + (key->typ == 1 ? QStringLiteral("U") : QStringLiteral("V")),
                             c.stSatz);
                report.field(key->ustkonto, c.stKonto);
                collective[key->ustkonto.toInt()] += credit ? -b.steuerBetrag : b.steuerBetrag;
            } else {
                // A tax key the year lacks: the tax is collected on the booking's own tax account.
                collective[b.steuerkonto] += credit ? -b.steuerBetrag : b.steuerBetrag;
            }
            anyTax = true;
            net = gross - b.steuerBetrag;
        }
        report.field(amountText(net), credit ? c.soll : c.haben);
        (credit ? sollTotal : habenTotal) += net;
        report.field(lookups.costGroup(b.kostenstelle2, 1), c.kostSt);
        report.field(lookups.costGroup(b.kostentraeger2, 2), c.kostTr);
        report.field(members.of(b.idMitglied), c.mitglied);
        report.rowEnd();
    }

    // Totals, then the collective accounts that balance the tax columns.
    report.rowEnd();
    report.field(amountText(sollTotal), c.soll.X, Right, 8, true);
    report.field(amountText(habenTotal), c.haben.X, Right, 8, true);
    report.field(amountText(stSollTotal), c.stSoll.X, Right, 8, true);
    report.field(amountText(stHabenTotal), c.stHaben.X, Right, 8, true);
    report.rowEnd();
    if (anyTax) {
        for (const auto &[account, sum] : collective) {
            report.lineEnd(QStringLiteral("Sammelkonto"), 2, Left, 8, true);
            QString keyText = QStringLiteral("Steuerkonto: ") + number4(account);
            for (const auto &[nr, key] : lookups.taxKeys)
                if (key.ustkonto.toInt() == account) {
                    keyText = QString::number(key.nr) + QStringLiteral(" - ") + key.bezeichnung;
                    break;
                }
            report.field(keyText, 2);
            report.field(number4(account), c.konto);
            if (sum.sign() < 0) {
                report.lineEnd(amountText(sum.abs()), c.soll.X, Right, 8);
                sollTotal += sum.abs();
            } else {
                report.lineEnd(amountText(sum), c.haben.X, Right, 8);
                habenTotal += sum;
            }
        }
    }
    report.lineEnd(QStringLiteral(" "), 1, Left, 10);
    report.field(amountText(sollTotal), c.soll.X, Right, 8, true);
    report.lineEnd(amountText(habenTotal), c.haben.X, Right, 8, true);
    report.rowEnd();
    const qint64 count = qint64(bookings->size()) * 2 + (anyTax ? qint64(collective.size()) : 0);
    report.field(QStringLiteral("Anzahl Kontobuchungen:"), -1, Left, 8, true);
    report.lineEnd(count > 0 ? QString::number(count) : QString(), 8, Right, 8, true);
    report.rowEnd();
    report.field(QStringLiteral("Summe SOLL:"), -1, Left, 8, true);
    report.lineEnd(amountText(sollTotal), 8, Right, 8, true);
    report.field(QStringLiteral("Summe HABEN:"), -1, Left, 8, true);
    report.lineEnd(amountText(habenTotal), 8, Right, 8, true);
    return report.complete();
}

} // namespace accreports
