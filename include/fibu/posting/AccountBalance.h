#pragma once
// The accounting's one balance rule, which every balance of an account, a cost object or an evaluation line
// follows. A booking row names up to three accounts: KONTO on the side HABEN_SOLL with the gross amount (BETRAGSOLL
// of an "S" row, BETRAGHABEN of an "H" row), the contra account GEGENKONTO on the other side with the net amount
// (the other column), and the tax account STEUERKONTO on the contra side with the tax STEUERBETRAG. Debits and
// credits of a row thus match to the cent. Cost centre and cost unit 1 belong to the account's posting, 2 to the
// contra account's and the tax account's.

#include "platform/Amount.h"

#include <array>
#include <functional>
#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class DBRecordset;
class clsDbLayer;

namespace fibu {

// What the rule reads of a booking row.
struct BookingRow
{
    QString side; // "S" or "H": the side of KONTO
    qint32 konto = 0;
    qint32 gegenkonto = 0;
    qint32 steuerkonto = 0;
    money::Amount betragSoll;
    money::Amount betragHaben;
    money::Amount steuerbetrag;
    qint32 kostenstelle1 = 0;
    qint32 kostenstelle2 = 0;
    qint32 kostentraeger1 = 0;
    qint32 kostentraeger2 = 0;
};

// One account's share of a booking row.
struct Posting
{
    qint32 account = 0; // 0: the row has no such posting (no tax account, no tax)
    money::Amount debit;
    money::Amount credit;
    qint32 kostenstelle = 0;
    qint32 kostentraeger = 0;
};

// The account's, the contra account's and the tax account's postings of a row, in this order.
std::array<Posting, 3> postingsOf(const BookingRow &row);

// The columns the rule reads, to select from BUCHUNGEN ("SELECT " + bookingRowColumns() + " FROM BUCHUNGEN ..."),
// and the row read from a record set positioned on a row of such a statement.
QString bookingRowColumns();
// `first`: the position of the first of those columns in the statement.
BookingRow bookingRowAt(DBRecordset &rows, int first = 0);

// Whether any booking names the account, as account, contra account or tax account, posted or not; none when the
// query failed (reported under the caller's object and routine).
std::optional<bool> accountInBookings(clsDbLayer *layer, qint32 account, const QString &objekt, const QString &routine);

// The accounts a year's opening balances are booked against: its fixed accounts of the kind "Saldokonto", or 9000
// where it names none. A booking between such an account and another carries a balance over from the year before;
// it is no business of the year's own. Read from the year's database; 9000 alone when the query failed (reported
// under the caller's object and routine).
QList<qint32> openingAccounts(clsDbLayer &year, const QString &objekt, const QString &routine);

// The whole numbers of a list of IDs joined by ","; what is no number is left out, so that such a list never
// reaches a statement as text.
QList<qint32> idList(const QString &list);
// "?, ?, ?" for the numbers, which are appended to the values: the inside of an IN ( ... ).
QString placeholders(const QList<qint32> &numbers, QVariantList &values);

// The amounts of a statement "SELECT HABEN_SOLL, <amount column> FROM BUCHUNGEN ...", summed in cents apart for the
// rows on side "S" and those on side "H" (the side of KONTO); the columns hold doubles.
struct SideSums
{
    money::Amount debitSide;
    money::Amount creditSide;
};
SideSums sumsBySide(clsDbLayer &layer, const QString &sql, const QVariantList &values, const QString &objekt,
                    const QString &routine);

// Debit and credit totals with the number of rows they were summed from.
struct Totals
{
    money::Amount debit;
    money::Amount credit;
    qint32 rows = 0;
    // Credit minus debit: a balance with credit positive.
    money::Amount balance() const { return credit - debit; }
    // "H" when the credit total is greater, else "S" (also when both are equal).
    QString side() const { return credit > debit ? QStringLiteral("H") : QStringLiteral("S"); }
};

// Adds every posting of a row that `counts` accepts to the totals; the row counts once when any posting did.
void addPostings(Totals &totals, const BookingRow &row, const std::function<bool(const Posting &)> &counts);

// What the year opened the account with: its postings in the year's posted bookings against an opening-balance
// account (openingAccounts). None when a query failed (reported under the caller's object and routine).
std::optional<Totals> openingTotals(clsDbLayer &year, qint32 account, const QString &objekt, const QString &routine);

} // namespace fibu

class clsFIBUBUCHUNGSJAHRItem;

namespace fibu {

// What GetSaldo sums: the bookings of one account (Kontonummer above 0), or with Kontonummer below 0 those of a
// cost centre or cost unit, under the filters; every filter is bound into the statement.
struct SaldoFilter
{
    qint32 Kontonummer = -1;
    QString StapelIDs;   // batch IDs joined by ","; anything else in it is left out
    qint32 JAHR = 0;     // the client's fiscal year of that number, from its own first to its last day
    QDate VON, BIS;      // a range of document dates, used when both are given
    qint16 Gebucht = 99; // 1 or -1 posted rows only, 0 unposted rows only, else all
    bool MitKST = false;
    qint32 NRKostenstelle = -1;
    bool MitKTR = false;
    qint32 NRKostentraeger = -1;
    bool MitEBWerte = true; // rows whose contra account is an opening-balance account
    bool NurEBWerte = false;
    clsFIBUBUCHUNGSJAHRItem *Quelle = nullptr; // the year to query; the current one when none
};

} // namespace fibu
