#include "BookingEntryScreens.h"

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "dblayer/clsDbLayer.h"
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

// The sample client's chart, tax keys and cost objects in its year.
void fillSampleYear(clsDbLayer &year)
{
    const auto run = [&year](const QString &sql, std::initializer_list<QVariantList> rows) {
        for (const QVariantList &values : rows)
            year.ExecuteSQL(sql, values, QStringLiteral("BookingEntryScreens"), QStringLiteral("fillSampleYear"));
    };
    run(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) VALUES (?, ?, "
                       "?, ?, ?, ?)"),
        {{901, 1000, QStringLiteral("Kasse"), 0, false, false},
         {902, 1200, QStringLiteral("Bank"), 0, false, false},
         {903, 1576, QStringLiteral("Vorsteuer 19 %"), 0, false, false},
         {904, 1776, QStringLiteral("Umsatzsteuer 19 %"), 0, false, false},
         {905, 4400, QStringLiteral("Material"), 0, true, true},
         {906, 4900, QStringLiteral("Sonstige Kosten"), 0, false, false},
         {907, 8400, QStringLiteral("Erlöse 19 %"), 3, true, false},
         {908, 8900, QStringLiteral("Spenden"), 0, false, false}});
    run(QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP) VALUES (?, ?, "
                       "?, ?, ?, ?, ?)"),
        {{911, 3, QStringLiteral("Umsatzsteuer 19 %"), 19.0, QStringLiteral("i.H."), QStringLiteral("1776"), 1},
         {912, 5, QStringLiteral("Vorsteuer 19 % aufgeschlagen"), 19.0, QStringLiteral("v.H."), QStringLiteral("1576"),
          2}});
    run(QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, NR, NAME, TYP, ART, JAHR) VALUES (?, ?, ?, ?, 0, ?)"),
        {{921, 10, QStringLiteral("Jugend"), 1, platform::now().date().year()},
         {922, 20, QStringLiteral("Sommerfest"), 2, platform::now().date().year()}});
}

// A batch of the first quarter with a few bookings of each kind the entry writes.
std::shared_ptr<clsFIBUSTAPELItem> sampleBatch(clsFIBUBUCHUNGSJAHRItem &year)
{
    const int jahr = year.JAHR();
    auto batch = year.Stapel(true)->Add(pattern::StatusNew);
    batch->setNR(1);
    batch->setNAME(QStringLiteral("Erstes Quartal"));
    batch->setVON(conv::dateTime(QDate(jahr, 1, 1)));
    batch->setBIS(conv::dateTime(QDate(jahr, 3, 31)));
    batch->Apply();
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
        booking->setLFD_NR(++voucher);
        booking->setBELEG_NR(voucher);
        booking->setBELEG_DAT(conv::dateTime(QDate(jahr, 1, b.day)));
        booking->setBUCHTEXT(QString::fromUtf8(b.text));
        booking->setHABEN_SOLL(QLatin1String(b.side));
        booking->setKONTO(b.konto);
        booking->setGEGENKONTO(b.gegenkonto);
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
    batch->Apply();
    return batch;
}

} // namespace

void saveBookingEntryScreens(clsDatenbank &club, fMDI &frame, const QString &folder)
{
    clsFIBUApplication *accounting = club.ApplicationFIBU();
    if (!accounting)
        return;
    const int jahr = platform::now().date().year();
    auto client = accounting->MANDANTEN()->Add(pattern::StatusNew);
    client->setNR(3001);
    client->setKURZNAME(QStringLiteral("TSV Musterstadt"));
    client->setWJ_VON(QStringLiteral("01.01"));
    client->setWJ_BIS(QStringLiteral("31.12"));
    client->setERSTES_BJ(conv::dateTime(QDate(jahr, 1, 1)));
    client->setWKZ(QStringLiteral("EUR"));
    client->setKZBU_KOST(true);
    client->setKZBU_UST(true);
    client->setKZBU_OP(true);
    client->Apply();
    client->NeuesBuchungsjahr(jahr)->Apply();
    accounting->ChangeMandantbyColIndex(accounting->MANDANTEN()->CountAll());
    const auto year = accounting->MyBuchungsjahr();
    if (!year || !year->myDbLayer())
        return;
    fillSampleYear(*year->myDbLayer());
    const auto batch = sampleBatch(*year);

    // The program window as the batch list opens it, in the frame.
    fMDIChild *window = accounting::entry::openBookingEntry(frame, batch);
    auto *program = window ? qobject_cast<accounting::entry::conFIBUSBUCHEN *>(window->Container()->CurObject())
                           : nullptr;
    if (!program)
        return;
    window->showMaximized();
    QApplication::processEvents();
    frame.grab().save(QDir(folder).filePath(QStringLiteral("buchungserfassung.png")));
    platform::DataGrid *grid = program->Entry()->Grid();
    grid->setRow(grid->RowOfItem(3));
    QApplication::processEvents();
    program->grab().save(QDir(folder).filePath(QStringLiteral("buchungserfassung_spende.png")));
    window->closeByProgram();
}
