#include "SampleAccounting.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> sampleAccountingYear(clsFIBUApplication &accounting)
{
    constexpr qint32 clientNr = 3001;
    const qint32 jahr = platform::today().year();
    const std::shared_ptr<clsFIBUMANDANTEN> clients = accounting.MANDANTEN();
    if (clients && clients->CountAll() == 0) {
        auto client = clients->Add(pattern::StatusNew);
        client->setNR(clientNr);
        client->setKURZNAME(QStringLiteral("Musterverein"));
        client->setWJ_VON(QStringLiteral("01.01"));
        client->setWJ_BIS(QStringLiteral("31.12"));
        client->setERSTES_BJ(conv::dateTime(QDate(jahr, 1, 1)));
        client->setWKZ(QStringLiteral("EUR"));
        client->setKZBU_KOST(true);
        client->setKZBU_UST(true);
        client->Apply();
        client->NeuesBuchungsjahr(jahr)->Apply();
        accounting.setMandantNummer(clientNr);
        accounting.setBuchungsjahrNummer(jahr);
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
