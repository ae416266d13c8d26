/*
 * Prints a list of bookings chosen by ID, either as the statement of one account or, when account
 * is 0, as a plain list of bookings. statementBookings reads the rows in portions and puts them
 * back into the caller's order; Kontoauszug then writes one row per booking. For a statement, each
 * booking is seen from the chosen account, so its role as konto, gegenkonto or steuerkonto decides
 * the contra account, the cost columns and the side of the amount. The printed amounts run into
 * two totals, from which the closing sum and balance come.
 */
#include "AccountingReports.h"
#include "BookingLines.h"

#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"

#include <map>

namespace accreports {

namespace {

const HeaderGeometry kStatementGeometry{12, 10, 15, 19.5f, 1.5f};

// A statement prints the bookings in the order it was handed them; they are read in pages of IDs.
std::vector<BookingLine> statementBookings(clsDbLayer &layer, const QList<qint32> &ids, bool &ok)
{
    // Paging keeps a single query to at most 500 IDs: 1,200 IDs take three queries of 500, 500 and
    // 200. The map gathers the portions for the lookup by ID that follows.
    std::map<qint32, BookingLine> byId;
    constexpr qsizetype page = 500;
    for (qsizetype start = 0; start < ids.size() && ok; start += page) {
        QVariantList values;
        const QString marks = fibu::placeholders(ids.mid(start, page), values);
        const auto read = readBookings(layer, QStringLiteral("ID IN (") + marks + QLatin1Char(')'), values,
                                       QStringLiteral("ID"), QStringLiteral("Kontoauszug"));
        // A failed portion ends the loop through ok; the rows gathered so far are still returned,
        // so the caller must test ok before using them.
        if (!read)
            ok = false;
        else
            for (const BookingLine &line : *read)
                byId.emplace(line.id, line);
    }
    // Walking ids restores the caller's order. An ID without a row is passed over, and an ID given
    // twice yields two lines, which both count in the totals.
    std::vector<BookingLine> ordered;
    for (qint32 id : ids)
        if (auto found = byId.find(id); found != byId.end())
            ordered.push_back(found->second);
    return ordered;
}

} // namespace

bool Kontoauszug(const AccountingClub &club, const QList<qint32> &bookingIds, qint32 account,
                 const std::optional<QStringList> &criteria)
{
    AccountingReport report(club, QStringLiteral("Kontoauszug"));
    if (!report.open({prnDINA4Hoch, 1.5f, 1, 1,
                      account != 0 ? QStringLiteral("Kontoauszug") : QStringLiteral("Buchungen"), true, 0}))
        return false;
    auto year = report.year();
    auto client = report.client();
    // Stays null for account 0; whenever it is null, the header leaves out the account name and
    // the "gebucht bis" line.
    const std::shared_ptr<clsFIBUKONTENItem> found = account != 0 ? client->GetKontoByNR(account) : nullptr;
    report.titleRows(account != 0 ? QStringLiteral("KONTOAUSZUG") : QStringLiteral("BUCHUNGEN"), kStatementGeometry);
    report.headerBlank();
    report.headerText(QStringLiteral("Mandant: ") + client->KURZNAME(), -1, 10, false, true);
    if (account != 0)
        report.headerText(QStringLiteral("Kontonummer: ") + number4(account) +
                              (found ? QStringLiteral("   ") + found->NAME() : QString()),
                          -1, 10, false, true);
    report.headerBlank();
    report.headerText(QStringLiteral("Wirtschaftsjahr:"), -1, 10, false, false);
    report.headerText(year->NAME(), 7, 10, false, true);
    report.headerBlank();
    if (found) {
        report.headerText(QStringLiteral("gebucht bis:"), -1, 10, false, false);
        report.headerText(shortDate(found->GEBUCHT_AM()), 5, 10, false, true);
    }
    report.headerText(QStringLiteral("Basiswährung:"), -1, 10, false, false);
    report.headerText(client->WKZ(), 5, 10, false, true);
    if (criteria) {
        report.headerBlank();
        report.headerText(QStringLiteral("Selektionskriterien"), -1, 10, true, true);
        for (const QString &criterion : *criteria) {
            // A criterion is a label and a value joined by a bar, such as "PN|12"; anything that
            // does not split into exactly two parts is left out.
            const QStringList parts = fibu::ParseString(criterion, QLatin1Char('|'));
            if (parts.size() != 2)
                continue;
            report.headerText(parts[0], -1, 8, true, false);
            report.headerText(parts[1], 5, 8, false, true);
        }
    }
    report.headerBlank();
    const std::vector<Column> columns = {
        {QStringLiteral("Datum"), -1, Left},      {QStringLiteral("GgKonto"), 4, Right},
        {QStringLiteral("BelegNr"), 5.5f, Right}, {QStringLiteral("Buchungstext"), 6, Left},
        {QStringLiteral("Steuer"), 11, Right},    {QStringLiteral("Kst-St."), 12.5f, Right},
        {QStringLiteral("Kst-Tr."), 14, Right},   {QStringLiteral("PN"), 15, Right},
        {QStringLiteral("SOLL"), 16.5f, Right},   {QStringLiteral("HABEN"), 18.5f, Right},
        {QStringLiteral("J/S"), 19.5f, Right}};
    report.captionBlock(columns, kStatementGeometry);

    bool read = true;
    const std::vector<BookingLine> bookings = statementBookings(*year->myDbLayer(), bookingIds, read);
    // Stops before any booking row is printed, since a partial list would give wrong totals.
    if (!read) {
        report.fail(QStringLiteral("Die Buchungen konnten nicht gelesen werden."));
        return false;
    }
    const YearLookups lookups(*year);
    money::Amount soll, haben;
    for (const BookingLine &b : bookings) {
        report.field(longDate(b.belegDat), columns[0]);
        // The column names the other side of the booking. If the account is konto, that is
        // gegenkonto, and the reverse; for the tax account it is gegenkonto.
        if (account == 0) {
            report.field(QString::number(b.gegenkonto), columns[1]);
        } else {
            if (b.gegenkonto == account)
                report.field(QString::number(b.konto), columns[1]);
            if (b.konto == account)
                report.field(QString::number(b.gegenkonto), columns[1]);
            if (b.steuerkonto == account)
                report.field(QString::number(b.gegenkonto), columns[1]);
        }
        report.field(plainNumber(b.belegNr), columns[2]);
        report.field(shortened(b.buchtext, 30, 27), columns[3]);
        // A booking without a tax key, or with one the lookup does not find, leaves the column
        // empty.
        if (const YearLookups::TaxKey *key = b.nrSteuer > 0 ? lookups.taxKey(b.nrSteuer) : nullptr)
            report.field((key->typ == 1 ? QStringLiteral("U ") : QStringLiteral("V ")) + percentText(key->prozentsatz),
                         columns[4]);
        const auto costs = [&](qint32 kst, qint32 ktr) {
            if (kst > 0)
                report.field(QString::number(kst), columns[5]);
            if (ktr > 0)
                report.field(QString::number(ktr), columns[6]);
        };
        // The first pair of cost fields goes with konto, the second with gegenkonto and the tax
        // account.
        if (account == 0)
            costs(b.kostenstelle2, b.kostentraeger2);
        else {
            if (b.konto == account)
                costs(b.kostenstelle1, b.kostentraeger1);
            if (b.gegenkonto == account || b.steuerkonto == account)
                costs(b.kostenstelle2, b.kostentraeger2);
        }
        report.field(QString::number(b.seitePN), columns[7]);
        // The flag describes konto's side: with H, konto is credited while gegenkonto and
        // steuerkonto are debited. Anything other than H is treated as a debit of konto.
        const bool credit = b.habenSoll == QStringLiteral("H");
        // Printing and adding happen together, so the totals at the end match the printed columns.
        const auto debitAmount = [&](money::Amount value) {
            report.field(amountText(value), columns[8]);
            soll += value;
        };
        const auto creditAmount = [&](money::Amount value) {
            report.field(amountText(value), columns[9]);
            haben += value;
        };
        if (account == 0) {
            credit ? creditAmount(b.betragHaben) : debitAmount(b.betragSoll);
        } else {
            // Independent tests: an account on two sides of one booking shows an amount for each.
            if (b.gegenkonto == account)
                credit ? debitAmount(b.betragSoll) : creditAmount(b.betragHaben);
            if (b.konto == account)
                credit ? creditAmount(b.betragHaben) : debitAmount(b.betragSoll);
            if (b.steuerkonto == account)
                credit ? debitAmount(b.steuerBetrag) : creditAmount(b.steuerBetrag);
        }
        report.field(b.gebucht ? QStringLiteral("J") : QStringLiteral("S"), columns[10]);
        report.rowEnd();
    }
    report.rowEnd();
    report.rule(1.5f, 19.5f);
    report.rowEnd();
    report.field(QStringLiteral("*** Summe"), 13, Left, 8, true);
    report.field(amountText(soll), 16.5f, Right, 8, true);
    report.field(amountText(haben), 18.5f, Right, 8, true);
    report.rowEnd();
    report.field(QStringLiteral("*** Saldo"), 13, Left, 8, true);
    // The balance stands in the column of the larger side: 500 SOLL against 300 HABEN prints 200
    // under SOLL. Equal totals print zero under HABEN.
    if (soll > haben)
        report.field(amountText(soll - haben), 16.5f, Right, 8, true);
    else
        report.field(amountText(haben - soll), 18.5f, Right, 8, true);
    report.rowEnd();
    return report.complete();
}

} // namespace accreports
