/*
 * Prints the bookings of one batch as a landscape list with totals. PrimaNota and
 * Erfassungsprotokoll are thin entry points that differ only in titles, start page and page
 * recording; batchList does the work for both. It opens the report, writes the header, reads the
 * batch's bookings, prints a row for each while adding up debit and credit, and ends with the
 * count and both sums. For the prima nota it can also hand back the page on which a booking was
 * printed.
 */
#include "AccountingReports.h"
#include "BookingLines.h"

#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

namespace accreports {

namespace {

const HeaderGeometry kBatchListGeometry{10, 10, 22, 26, 1};

// The prima nota and the entry log: one line per booking of the batch, posted or not, in the order of entry.
bool batchList(const AccountingClub &club, clsFIBUSTAPELItem &batch, const QString &procedure, const QString &name,
               const QString &kind, qint32 startPage, std::vector<std::pair<qint32, qint32>> *pnPages)
{
    AccountingReport report(club, procedure);
    if (!report.open({prnDINA4Quer, 1, 2, 1, name, true, startPage}))
        return false;
    auto year = report.year();
    const std::vector<Column> columns = {
        {QStringLiteral("SOLL"), 2.5f, Right},    {QStringLiteral("HABEN"), 4.5f, Right},
        {QStringLiteral("Konto"), 6, Right},      {QStringLiteral("Kost-St"), 7.5f, Right},
        {QStringLiteral("Kost-Tr"), 9, Right},    {QStringLiteral("GgKonto"), 10.5f, Right},
        {QStringLiteral("Kost-St"), 12, Right},   {QStringLiteral("Kost-Tr"), 13.5f, Right},
        {QStringLiteral("Mitgl.-Nr"), 15, Right}, {QStringLiteral("B.-Art"), 16.5f, Right},
        {QStringLiteral("Steuer"), 18, Right},    {QStringLiteral("BelegNr"), 19.5f, Right},
        {QStringLiteral("BelegDat"), 21, Right},  {QStringLiteral("Buchungstext"), 21.5f, Left}};
    report.titleRows(batchTitle(kind, batch, *year), kBatchListGeometry, {batchPeriod(batch), 14.6f, 10, true, Centre});
    report.clientRows(10);
    report.headerBlank();
    report.headerText(QStringLiteral("Basiswährung: EUR"), -1, 8, true, true);
    report.headerBlank();
    report.captionBlock(columns, kBatchListGeometry);

    // Sorted by document date, then document number, then LFD_NR, the same order that the account
    // sheet's query uses.
    const auto bookings = readBookings(*year->myDbLayer(), QStringLiteral("STAPELNR = ?"), {batch.ID()},
                                       QStringLiteral("BELEG_DAT ASC, BELEG_NR ASC, LFD_NR ASC"), procedure);
    // A failed read is told apart from an empty batch: the empty batch still prints, with a count
    // of 0 and no booking rows.
    if (!bookings) {
        report.fail(QStringLiteral("Die Buchungen des Stapels konnten nicht gelesen werden."));
        return false;
    }
    const YearLookups lookups(*year);
    MemberNumbers members;
    money::Amount soll, haben;
    for (const BookingLine &b : *bookings) {
        // A booking marked neither S nor H leaves both amount columns empty and enters no sum, yet
        // it still counts in the number of bookings below.
        if (b.habenSoll == QStringLiteral("S")) {
            report.field(amountText(b.betragSoll), columns[0]);
            soll += b.betragSoll;
        } else if (b.habenSoll == QStringLiteral("H")) {
            report.field(amountText(b.betragHaben), columns[1]);
            haben += b.betragHaben;
        }
        report.field(number4(b.konto), columns[2]);
        report.field(lookups.costGroup(b.kostenstelle1, 1), columns[3]);
        report.field(lookups.costGroup(b.kostentraeger1, 2), columns[4]);
        report.field(number4(b.gegenkonto), columns[5]);
        report.field(lookups.costGroup(b.kostenstelle2, 1), columns[6]);
        report.field(lookups.costGroup(b.kostentraeger2, 2), columns[7]);
        report.field(members.of(b.idMitglied), columns[8]);
        report.field(bookingKindShort(b.buchungsart), columns[9]);
        report.field(b.nrSteuer > 0 ? QString::number(b.nrSteuer) : QString(), columns[10]);
        report.field(plainNumber(b.belegNr), columns[11]);
        report.field(shortYearDate(b.belegDat), columns[12]);
        report.field(b.buchtext.left(30), columns[13]);
        report.rowEnd();
        // The page is read after rowEnd and kept only when it is not 0. Pairs of booking ID and
        // page are appended to whatever the caller's vector already holds, before complete has
        // reported success, so the caller should use them only when the function returns true.
        if (pnPages && report.currentPage() != 0)
            pnPages->push_back({b.id, report.currentPage()});
    }
    for (int i = 0; i < 3; ++i)
        report.lineEnd(QString(), -1, Left, 8);
    report.field(QStringLiteral("Anzahl Stapelbuchungen:"), 1, Left, 8, true);
    report.field(QString::number(bookings->size()), 7, Right, 8, true);
    report.lineEnd(QString(), -1, Left, 8);
    report.lineEnd(QString(), -1, Left, 8);
    report.field(QStringLiteral("Summe SOLL:"), 1, Left, 8, true);
    report.lineEnd(amountText(soll), 7, Right, 8, true);
    report.field(QStringLiteral("Summe HABEN:"), 1, Left, 8, true);
    report.lineEnd(amountText(haben), 7, Right, 8, true);
    report.lineEnd(QString(), -1, Left, 8);
    return report.complete();
}

} // namespace

// startPage is passed on to the report's open call. pnPages may be null, in which case no pages
// are recorded.
bool PrimaNota(const AccountingClub &club, clsFIBUSTAPELItem &batch, qint32 startPage,
               std::vector<std::pair<qint32, qint32>> *pnPages)
{
    return batchList(club, batch, QStringLiteral("PrimaNota"), QStringLiteral("Primanota"),
                     QStringLiteral("PRIMA-NOTA"), startPage, pnPages);
}

// Page recording is off and the start page is fixed at 0, so printing this log gives the caller no
// page numbers to store.
bool Erfassungsprotokoll(const AccountingClub &club, clsFIBUSTAPELItem &batch)
{
    return batchList(club, batch, QStringLiteral("Erfassungsprotokoll"), QStringLiteral("Erfassungsprotokoll"),
                     QStringLiteral("ERFASSUNGSPROTOKOLL"), 0, nullptr);
}

} // namespace accreports
