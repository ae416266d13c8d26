#include "SampleAccounting.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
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
        client->NeuesBuchungsjahr(year - 1)->Apply(nullptr, false);
        client->NeuesBuchungsjahr(year)->Apply(nullptr, false);
    }
}

} // namespace

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> sampleAccountingYear(clsFIBUApplication &accounting)
{
    const std::shared_ptr<clsFIBUMANDANTEN> clients = accounting.MANDANTEN();
    if (clients && clients->CountAll() == 0) {
        sampleClients(accounting);
        accounting.setMandantNummer(3001);
        accounting.setBuchungsjahrNummer(platform::today().year());
        if (const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = accounting.MyBuchungsjahr()) {
            const struct
            {
                qint32 nr;
                const char *name;
                qint32 bilanz;
            } chart[] = {{1000, "Kasse", 1},
                         {1200, "Bank", 1},
                         {4900, "Sonstige Aufwendungen", 2},
                         {8200, "Mitgliedsbeiträge", 2},
                         {8400, "Erlöse 19 %", 2}};
            for (const auto &entry : chart) {
                auto account = year->Kontenrahmen()->Add(pattern::StatusNew);
                account->setNR(entry.nr);
                account->setNAME(QString::fromUtf8(entry.name));
                account->setBIL_GUV(entry.bilanz);
                account->Apply();
            }
        }
    }
    return accounting.MyBuchungsjahr();
}
