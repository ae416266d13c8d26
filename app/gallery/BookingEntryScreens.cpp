/*
 * Shows the booking entry at work on a batch of the sample accounting year and saves two pictures
 * of it. fillSampleYear first writes accounts, tax keys and cost objects by SQL through the year's
 * database layer; sampleBatch then adds a batch whose bookings refer to those numbers, so the
 * order must stay. saveBookingEntryScreens opens the entry on that batch in the program's frame,
 * takes the whole frame, then moves to one booking and takes the entry alone. Master data is added
 * only where it is absent, while a new batch is added on each run.
 */
#include "BookingEntryScreens.h"

#include "SampleAccounting.h"

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"

#include <QApplication>
#include <QDir>

namespace {

// What the entry's sample bookings need of the sample year: its accounts with their tax keys and cost switches,
// the tax keys and the cost objects; each added where the year lacks it, so that the other tours' data stay.
void fillSampleYear(clsDbLayer &year)
{
    // The queries passed in are counts, so the answer is in the first column of the first row. A
    // query that gives no recordset counts as "not there", and the caller then goes on to insert.
    const auto has = [&year](const QString &sql, const QVariantList &values) {
        const DBRecordsetPtr rows =
            year.OpenRecordset(sql, values, QStringLiteral("Galerie"), QStringLiteral("fillSampleYear"));
        return rows && rows->RecordCount() > 0 && rows->Value(0).toInt() > 0;
    };
    const auto run = [&year](const QString &sql, const QVariantList &values) {
        year.ExecuteSQL(sql, values, QStringLiteral("Galerie"), QStringLiteral("fillSampleYear"));
    };
    // Each inserted row draws its id from the layer for its own table, at the moment of the
    // insert.
    const auto newId = [&year](const char *table) {
        return year.GetNewId(QLatin1String(table), QStringLiteral("ID"), QStringLiteral("BookingEntryScreens"),
                             QStringLiteral("fillSampleYear"));
    };
    // The numbers tie in with the tables below: account 8400 carries tax key 3, and that key names
    // account 1776, which is in this list too. 4400 has both cost switches on, and its sample
    // booking fills both a cost centre and a cost unit.
    const struct
    {
        qint32 nr;
        const char *name;
        qint32 taxKey;
        bool costCentre;
        bool costUnit;
    } accounts[] = {{1000, "Kasse", 0, false, false},          {1200, "Bank", 0, false, false},
                    {1576, "Vorsteuer 19 %", 0, false, false}, {1776, "Umsatzsteuer 19 %", 0, false, false},
                    {4400, "Material", 0, true, true},         {4900, "Sonstige Kosten", 0, false, false},
                    {8400, "Erlöse 19 %", 3, true, false},     {8900, "Spenden", 0, false, false}};
    for (const auto &a : accounts) {
        // An account that exists keeps its name and id; only its tax key and cost switches are
        // set, so that the entry finds them as the bookings need them.
        if (has(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NR = ?"), {a.nr}))
            run(QStringLiteral("UPDATE KONTEN SET NR_STEUER = ?, KZKOSTENSTELLE = ?, KZKOSTENTRAEGER = ? WHERE NR = ?"),
                {a.taxKey, a.costCentre, a.costUnit, a.nr});
        else
            run(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) VALUES "
                               "(?, ?, ?, ?, ?, ?)"),
                {newId("KONTEN"), a.nr, QString::fromUtf8(a.name), a.taxKey, a.costCentre, a.costUnit});
    }
    // The rate is not in this table: it stands as 19 in the INSERT below and holds for both keys.
    const struct
    {
        qint32 nr;
        const char *name;
        const char *art;
        const char *account;
        qint32 typ;
    } keys[] = {{3, "Umsatzsteuer 19 %", "i.H.", "1776", 1}, {5, "Vorsteuer 19 % aufgeschlagen", "v.H.", "1576", 2}};
    for (const auto &k : keys) {
        if (!has(QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE WHERE NR = ?"), {k.nr}))
            run(QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP) "
                               "VALUES (?, ?, ?, 19, ?, ?, ?)"),
                {newId("STEUERSAETZE"), k.nr, QString::fromUtf8(k.name), QLatin1String(k.art), QLatin1String(k.account),
                 k.typ});
    }
    const int jahr = platform::now().date().year();
    // A cost object is looked up by number and type together, so a 10 of another type does not
    // stop this one from being added. The bookings use 10 as cost centre and 20 as cost unit.
    for (const auto &[nr, name, typ] : {std::tuple{10, "Jugend", 1}, std::tuple{20, "Sommerfest", 2}}) {
        if (!has(QStringLiteral("SELECT COUNT(*) FROM KOSTENGRUPPEN WHERE NR = ? AND TYP = ?"), {nr, typ}))
            run(QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, NR, NAME, TYP, ART, JAHR) VALUES (?, ?, ?, ?, 0, ?)"),
                {newId("KOSTENGRUPPEN"), nr, QString::fromUtf8(name), typ, jahr});
    }
}

// A batch of the first quarter with a few bookings of each kind the entry writes.
std::shared_ptr<clsFIBUSTAPELItem> sampleBatch(clsFIBUBUCHUNGSJAHRItem &year)
{
    const int jahr = year.JAHR();
    const auto batches = year.Stapel(true);
    // The number follows the count of batches: with three in the year, the new one gets 4.
    const qint32 number = batches->CountAll() + 1;
    auto batch = batches->Add(pattern::StatusNew);
    batch->setNR(number);
    batch->setNAME(QStringLiteral("Erstes Quartal"));
    batch->setVON(conv::dateTime(QDate(jahr, 1, 1)));
    batch->setBIS(conv::dateTime(QDate(jahr, 3, 31)));
    batch->Apply();
    // In each row gross is net plus tax, and a changed amount has to keep to that. With 19 %
    // included, 50 gross is 50 / 1.19 = 42.02 net and 7.98 tax; 119 gross is 100 and 19. Rows
    // without a tax key have equal gross and net and no tax account.
    const struct
    {
        int day;
        const char *text, *side;
        qint32 konto, gegenkonto;
        double gross, net, tax;
        qint32 taxKey, taxAccount, costCentre1, costUnit1, costCentre2;
        qint32 member;
        const char *kind;
        qint32 donation;
    } bookings[] = {
        {2, "Beitrag bar", "S", 1000, 8400, 50, 42.02, 7.98, 3, 1776, 0, 0, 10, 0, "", 0},
        {3, "Material Jugend", "S", 4400, 1200, 119, 100, 19, 5, 1576, 10, 20, 0, 0, "", 0},
        {5, "[101]  Becker, Anna - Geldspende", "S", 1200, 8900, 30, 30, 0, 0, 0, 0, 0, 0, 1, "Spende", 1},
        {7, "Kassenentnahme", "H", 1000, 1200, 200, 200, 0, 0, 0, 0, 0, 0, 0, "", 0},
        {8, "Getränkeverkauf", "S", 1000, 8400, 119, 100, 19, 3, 1776, 0, 0, 10, 0, "", 0},
        {9, "Porto", "H", 1200, 4900, 12.5, 12.5, 0, 0, 0, 0, 0, 0, 0, "", 0},
        {14, "Hallenmiete", "H", 1200, 4900, 80, 80, 0, 0, 0, 0, 0, 0, 0, "", 0},
    };
    qint32 voucher = 0;
    for (const auto &b : bookings) {
        auto booking = batch->Buchungen()->Add(pattern::StatusNew);
        const bool credit = QLatin1String(b.side) == QLatin1String("H");
        // The counter is raised here and read again in the next line, so both numbers of a booking
        // are the same, from 1 to 7.
        booking->setLFD_NR(++voucher);
        booking->setBELEG_NR(voucher);
        booking->setBELEG_DAT(conv::dateTime(QDate(jahr, 1, b.day)));
        booking->setBUCHTEXT(QString::fromUtf8(b.text));
        booking->setHABEN_SOLL(QLatin1String(b.side));
        booking->setKONTO(b.konto);
        booking->setGEGENKONTO(b.gegenkonto);
        // The gross amount goes to the side named by HABEN_SOLL and the net amount to the other.
        // The first booking, "S" with 50 and 42.02, gets 50 in BETRAGSOLL and 42.02 in
        // BETRAGHABEN; for "H" the two change places.
        booking->setBETRAGSOLL(credit ? b.net : b.gross);
        booking->setBETRAGHABEN(credit ? b.gross : b.net);
        booking->setSTEUERBETRAG(b.tax);
        booking->setNR_STEUER(b.taxKey);
        booking->setSTEUERKONTO(b.taxAccount);
        booking->setnr_kostenstelle1(b.costCentre1);
        booking->setnr_kostentraeger1(b.costUnit1);
        booking->setnr_kostenstelle2(b.costCentre2);
        booking->setID_MITGLIED(b.member);
        booking->setBUCHUNGSART(QString::fromUtf8(b.kind));
        booking->setID_SPENDE(b.donation);
        booking->setWKZ(QStringLiteral("EUR"));
    }
    // The bookings were added after the first Apply, so the batch is applied a second time to take
    // them in.
    batch->Apply();
    return batch;
}

} // namespace

void saveBookingEntryScreens(clsDatenbank &club, fMDI &frame, const QString &folder)
{
    clsFIBUApplication *accounting = club.ApplicationFIBU();
    if (!accounting)
        return;
    // The result is not used: the year is read from the application afterwards and tested there,
    // together with its database layer.
    sampleAccountingYear(*accounting);
    const auto year = accounting->MyBuchungsjahr();
    if (!year || !year->myDbLayer())
        return;
    fillSampleYear(*year->myDbLayer());
    const auto batch = sampleBatch(*year);

    // The program window as the batch list opens it, in the frame.
    fMDIChild *window = accounting::entry::openBookingEntry(frame, batch);
    // The cast gives null for any other kind of object, so the one test below covers both a window
    // that did not open and a window with different content.
    auto *program =
        window ? qobject_cast<accounting::entry::conFIBUSBUCHEN *>(window->Container()->CurObject()) : nullptr;
    if (!program)
        return;
    window->showMaximized();
    // Grabbing right after showMaximized could catch the old size; pending layout and paint events
    // are handled first.
    QApplication::processEvents();
    frame.grab().save(QDir(folder).filePath(QStringLiteral("buchungserfassung.png")));
    platform::DataGrid *grid = program->Entry()->Grid();
    // Item 3 is the donation, the third row of the table in sampleBatch. RowOfItem turns the item
    // into its grid row, and the events after it let the form follow the selection before the
    // picture.
    grid->setRow(grid->RowOfItem(3));
    QApplication::processEvents();
    program->grab().save(QDir(folder).filePath(QStringLiteral("buchungserfassung_spende.png")));
    // The window was opened in the frame and is not a local object, so it has to be closed here or
    // it would stay open in the frame after the pictures.
    window->closeByProgram();
}
