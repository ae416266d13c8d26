/*
 * Turns booking rows into debit and credit postings and adds them up. bookingRowColumns and
 * bookingRowAt carry a row from the table into a BookingRow, postingsOf splits it into three
 * postings, and addPostings adds those that pass the caller's test to the Totals. openingTotals
 * runs this whole path for one account against the opening accounts, while sumsBySide adds up
 * amounts straight from a query of the caller. No state is kept between calls.
 */
#include "fibu/posting/AccountBalance.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"

#include <QStringList>

namespace fibu {

// The account gets the amount of its own side's column; the contra and tax accounts get the other
// column and the tax on the opposite side. With side S, betragSoll 119, betragHaben 100 and
// steuerbetrag 19, the account has debit 119, the contra credit 100 and the tax credit 19. Any
// side but S or s takes the credit branch.
std::array<Posting, 3> postingsOf(const BookingRow &row)
{
    const bool debitSide = row.side.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    const money::Amount gross = debitSide ? row.betragSoll : row.betragHaben;
    const money::Amount net = debitSide ? row.betragHaben : row.betragSoll;
    Posting account{row.konto, {}, {}, row.kostenstelle1, row.kostentraeger1};
    Posting contra{row.gegenkonto, {}, {}, row.kostenstelle2, row.kostentraeger2};
    Posting tax{row.steuerkonto, {}, {}, row.kostenstelle2, row.kostentraeger2};
    if (debitSide) {
        account.debit = gross;
        contra.credit = net;
        tax.credit = row.steuerbetrag;
    } else {
        account.credit = gross;
        contra.debit = net;
        tax.debit = row.steuerbetrag;
    }
    return {account, contra, tax};
}

// The order is bound to the offsets in bookingRowAt: a column moved or inserted here needs the
// same change there. Columns selected ahead of these are skipped through first.
QString bookingRowColumns()
{
    return QStringLiteral("HABEN_SOLL, KONTO, GEGENKONTO, STEUERKONTO, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, "
                          "nr_kostenstelle1, nr_kostenstelle2, nr_kostentraeger1, nr_kostentraeger2");
}

BookingRow bookingRowAt(DBRecordset &rows, int first)
{
    BookingRow row;
    row.side = rows.Value(first + 0).toString();
    row.konto = rows.Value(first + 1).toInt();
    row.gegenkonto = rows.Value(first + 2).toInt();
    row.steuerkonto = rows.Value(first + 3).toInt();
    row.betragSoll = money::Amount::fromDouble(rows.Value(first + 4).toDouble());
    row.betragHaben = money::Amount::fromDouble(rows.Value(first + 5).toDouble());
    row.steuerbetrag = money::Amount::fromDouble(rows.Value(first + 6).toDouble());
    row.kostenstelle1 = rows.Value(first + 7).toInt();
    row.kostenstelle2 = rows.Value(first + 8).toInt();
    row.kostentraeger1 = rows.Value(first + 9).toInt();
    row.kostentraeger2 = rows.Value(first + 10).toInt();
    return row;
}

// Bookings not yet posted count too, as KZGEBUCHT is not part of the condition. Without a layer or
// a recordset the answer is nullopt, which is not the same as an unused account.
std::optional<bool> accountInBookings(clsDbLayer *layer, qint32 account, const QString &objekt, const QString &routine)
{
    if (!layer)
        return std::nullopt;
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE (KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?)"),
        {account, account, account}, objekt, routine);
    if (!rows)
        return std::nullopt;
    return rows->RecordCount() > 0;
}

QList<qint32> openingAccounts(clsDbLayer &year, const QString &objekt, const QString &routine)
{
    QList<qint32> opening;
    year.ReadRows(QStringLiteral("SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP = 1"), {}, objekt, routine,
                  [&opening](DBRecordset &row) {
                      if (const qint32 account = row.Value(0).toInt(); account > 0)
                          opening << account;
                      return true;
                  });
    // Keeps the list from being empty, so the IN (...) that openingTotals builds from it has at
    // least one mark.
    if (opening.isEmpty())
        opening << 9000;
    return opening;
}

// The query must give the side in column 0 and the amount in column 1.
SideSums sumsBySide(clsDbLayer &layer, const QString &sql, const QVariantList &values, const QString &objekt,
                    const QString &routine)
{
    SideSums sums;
    layer.ReadRows(sql, values, objekt, routine, [&sums](DBRecordset &row) {
        const money::Amount amount = money::Amount::fromDouble(row.Value(1).toDouble());
        const QString side = row.Value(0).toString();
        if (side == QStringLiteral("S"))
            sums.debitSide += amount;
        else if (side == QStringLiteral("H"))
            sums.creditSide += amount;
        return true;
    });
    return sums;
}

// Parts that are not a number are dropped, order and duplicates stay: "3, x,,7,3" gives 3, 7, 3.
QList<qint32> idList(const QString &list)
{
    QList<qint32> numbers;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 number = part.trimmed().toInt(&ok);
        if (ok)
            numbers << number;
    }
    return numbers;
}

// Appends to values without clearing it, so calls must follow the order of the marks in the SQL.
QString placeholders(const QList<qint32> &numbers, QVariantList &values)
{
    QStringList marks;
    for (qint32 number : numbers) {
        marks << QStringLiteral("?");
        values << number;
    }
    return marks.join(QStringLiteral(", "));
}

void addPostings(Totals &totals, const BookingRow &row, const std::function<bool(const Posting &)> &counts)
{
    bool counted = false;
    for (const Posting &posting : postingsOf(row)) {
        // A tax amount without a tax account, or a row without a contra account, posts nothing there.
        if (posting.account == 0)
            continue;
        if (!counts(posting))
            continue;
        totals.debit += posting.debit;
        totals.credit += posting.credit;
        counted = true;
    }
    // A row counts once, even when two or three of its postings were added.
    if (counted)
        ++totals.rows;
}

std::optional<Totals> openingTotals(clsDbLayer &year, qint32 account, const QString &objekt, const QString &routine)
{
    const QList<qint32> opening = openingAccounts(year, objekt, routine);
    QVariantList values{account};
    const QString againstOpening = placeholders(opening, values);
    // Values are bound by position, so the account comes again before the second list: account
    // 1200 and opening account 9000 give 1200, 9000, 1200, 9000.
    values << account;
    const QString openingAgainst = placeholders(opening, values);
    Totals totals;
    const bool read = year.ReadRows(
        QStringLiteral("SELECT %1 FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE AND ((KONTO = ? AND GEGENKONTO IN (%2)) OR "
                       "(GEGENKONTO = ? AND KONTO IN (%3)))")
            .arg(bookingRowColumns(), againstOpening, openingAgainst),
        values, objekt, routine, [&totals, account](DBRecordset &row) {
            // The row also holds the opening account's posting on the opposite side; adding it too
            // would blur the account's own balance.
            addPostings(totals, bookingRowAt(row),
                        [account](const Posting &posting) { return posting.account == account; });
            return true;
        });
    if (!read)
        return std::nullopt;
    return totals;
}

} // namespace fibu
