/*
 * Builds the sample bookkeeping on first demand and returns the current fiscal year.
 * sampleAccountingYear creates data only while the client collection is empty: sampleClients adds
 * the clients and their years, client 3001 and this year are made current, and sampleChart fills
 * the year that MyBuchungsjahr then returns. The order is fixed, because the selection needs
 * existing clients and the chart needs the selection. Later calls skip all this and return
 * whichever year is current.
 */
#include "SampleAccounting.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

namespace {

// Two clients of the club with last year and this year each, the second one's fiscal year from July to June.
void sampleClients(clsFIBUApplication &accounting)
{
    const qint32 year = platform::today().year();
    const struct
    {
        qint32 nr;
        const char *name;
        const char *von;
        const char *bis;
        bool costs;
    } clients[] = {{3001, "TSV Musterstadt", "01.01", "31.12", true},
                   {3002, "Segelabteilung", "01.07", "30.06", false}};
    for (const auto &c : clients) {
        const auto client = accounting.MANDANTEN()->Add(pattern::StatusNew);
        client->setNR(c.nr);
        client->setKURZNAME(QString::fromUtf8(c.name));
        client->setWJ_VON(QLatin1String(c.von));
        client->setWJ_BIS(QLatin1String(c.bis));
        // True when the fiscal year does not start on 1 January: false for 3001, true for 3002
        // with its start on "01.07".
        client->setKZABWEICHEND(QLatin1String(c.von) != QLatin1String("01.01"));
        client->setERSTES_BJ(conv::dateTime(QDate(year, 1, 1)));
        client->setWKZ(QStringLiteral("EUR"));
        client->setKZBU_UST(true);
        client->setKZBU_KOST(c.costs);
        client->setKZUSTVOR(true);
        client->setUSTVORINTERVALL(QStringLiteral("monatlich"));
        client->setDATEV_BERATERNR(QStringLiteral("0"));
        client->setDATEV_MANDANTENNR(QStringLiteral("0"));
        client->setDATEV_KONTROLLZAHL(QStringLiteral("0"));
        client->Apply();
        // The years are created through the client, so its number and fiscal year bounds are set
        // and applied first.
        client->NeuesBuchungsjahr(year - 1)->Apply(nullptr, false);
        client->NeuesBuchungsjahr(year)->Apply(nullptr, false);
    }
}

// A chart in two folders with budgets, and a posted batch of bookings from January to March.
void sampleChart(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    // Returns the applied folder so that its ID can serve as the parent of the next one; a parent
    // of 0 puts the folder at the top level.
    const auto group = [&year](const QString &key, const QString &name, qint32 parent) {
        auto item = year->Kontengruppen()->Add(pattern::StatusNew);
        item->setKey(key);
        item->setID_ID(parent);
        item->setNAME(name);
        item->Apply();
        return item;
    };
    const auto aktiva = group(QStringLiteral("1"), QStringLiteral("Aktiva"), 0);
    // Needs the ID of "Aktiva", so that folder has to be created first; the key "1.1" repeats the
    // nesting.
    const auto bank = group(QStringLiteral("1.1"), QStringLiteral("Kasse und Bank"), aktiva->ID());
    const auto erfolg = group(QStringLiteral("4"), QStringLiteral("Aufwand und Ertrag"), 0);
    group(QStringLiteral("9"), QStringLiteral("Vortrag"), 0);
    const struct
    {
        qint32 nr;
        const char *name;
        qint32 kind;
        // Borrowed pointer: the folders are owned by the local variables above, which outlive this
        // table.
        const clsFIBUKONTENGRUPPENItem *in;
        double budget;
    } accounts[] = {{1000, "Kasse", 1, bank.get(), 0},
                    {1200, "Girokonto Sparkasse", 1, bank.get(), 0},
                    {1400, "Forderungen aus Beiträgen", 1, aktiva.get(), 0},
                    {4200, "Hallenmiete", 2, erfolg.get(), 2400},
                    {4900, "Sonstige Aufwendungen", 2, erfolg.get(), 0},
                    {8100, "Mitgliedsbeiträge", 2, erfolg.get(), 18000},
                    {8400, "Erlöse Getränkeverkauf", 2, erfolg.get(), 0}};
    // Accounts in the asset folders carry kind 1, those under "Aufwand und Ertrag" kind 2. The
    // budget of 2400 for the hall matches twelve monthly rents of 200.00 as booked below.
    for (const auto &a : accounts) {
        auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
        item->setNR(a.nr);
        item->setNAME(QString::fromUtf8(a.name));
        item->setBIL_GUV(a.kind);
        // The folder is recorded twice, by ID and by key, so both must come from the same folder
        // item.
        item->setID_KONTENGRUPPE(a.in->ID());
        item->setKEY_KONTENGRUPPE(a.in->Key());
        item->setETATLFTJAHR(a.budget);
        item->Apply();
    }
    auto batch = year->Stapel(true)->Add(pattern::StatusNew);
    batch->setNR(1);
    batch->setNAME(QStringLiteral("Bank Januar bis März"));
    // The batch spans the whole fiscal year, not just the months in its name, so each booking date
    // below lies inside it.
    batch->setVON(year->VON());
    batch->setBIS(year->BIS());
    batch->Apply();
    // "S" debits the first account and "H" credits it, against the second. Account 1200 thus
    // receives 4250.00 + 3120.00 + 2980.00 + 80.00 and pays out 200.00 + 200.00 + 36.90, which
    // leaves 9993.10. The cash account 1000 keeps 4.50 of its 84.50 after the deposit.
    const struct
    {
        int month, day;
        const char *side;
        qint32 konto, gegenkonto;
        double amount;
        const char *text;
    } bookings[] = {{1, 1, "S", 1200, 9000, 4250.00, "Saldovortrag"},
                    {1, 15, "S", 1200, 8100, 3120.00, "Beiträge Januar"},
                    {1, 31, "H", 1200, 4200, 200.00, "Hallenmiete Januar"},
                    {2, 3, "S", 1000, 8400, 84.50, "Getränkeverkauf Heimspiel"},
                    {2, 15, "S", 1200, 8100, 2980.00, "Beiträge Februar"},
                    {2, 28, "H", 1200, 4200, 200.00, "Hallenmiete Februar"},
                    {3, 2, "H", 1200, 4900, 36.90, "Porto"},
                    {3, 4, "S", 1200, 1000, 80.00, "Einzahlung Kasse"}};
    qint32 voucher = 0;
    for (const auto &b : bookings) {
        auto booking = batch->Buchungen()->Add(pattern::StatusNew);
        // STAPELNR receives the batch's ID here, not the 1 set as its NR.
        booking->setSTAPELNR(batch->ID());
        booking->setBELEG_DAT(conv::dateTime(QDate(year->JAHR(), b.month, b.day)));
        // Incremented before use, so the vouchers run from 1 to 8 in the order of the table, which
        // is also the order of the dates.
        booking->setBELEG_NR(++voucher);
        booking->setHABEN_SOLL(QString::fromLatin1(b.side));
        booking->setKONTO(b.konto);
        booking->setGEGENKONTO(b.gegenkonto);
        // Both amount fields hold the same positive figure; only HABEN_SOLL tells the side.
        booking->setBETRAGSOLL(b.amount);
        booking->setBETRAGHABEN(b.amount);
        booking->setKZGEBUCHT(true);
        booking->setBUCHTEXT(QString::fromUtf8(b.text));
        booking->Apply();
    }
}

} // namespace

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> sampleAccountingYear(clsFIBUApplication &accounting)
{
    const std::shared_ptr<clsFIBUMANDANTEN> clients = accounting.MANDANTEN();
    // A missing collection or one that already holds a client skips the setup, so existing
    // bookkeeping is never filled with sample data.
    if (clients && clients->CountAll() == 0) {
        sampleClients(accounting);
        accounting.setMandantNummer(3001);
        // sampleClients takes its year from the same clock, so the year selected here is one it
        // has just created.
        accounting.setBuchungsjahrNummer(platform::today().year());
        if (const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = accounting.MyBuchungsjahr())
            sampleChart(year);
    }
    return accounting.MyBuchungsjahr();
}
