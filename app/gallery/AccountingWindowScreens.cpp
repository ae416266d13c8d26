#include "AccountingWindowScreens.h"

#include "accounting/window/ActionChooser.h"
#include "accounting/window/ClientCommands.h"
#include "accounting/window/conFIBU.h"
#include "accounting/window/fFIBUAuswahlmandant.h"
#include "accounting/window/fFIBUBJAuswahl.h"
#include "accounting/window/fFIBUBJUebernahme.h"
#include "accounting/window/fFIBUEBBuchungen.h"
#include "accounting/window/fFIBUKontenrahmenAuswahl.h"
#include "accounting/window/fFIBUMandant.h"
#include "accounting/window/fFIBUMandantenKonsulidieren.h"
#include "accounting/window/fFIBUNeuesBuchungsjahr.h"
#include "accounting/window/fFIBUUmsatzsteuer.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "shell/clsDatenbank.h"

#include <QApplication>
#include <QDir>

namespace {

void picture(QWidget &window, const QString &folder, const char *file)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QLatin1String(file)));
    window.hide();
}

// Two clients of the club with a year each, the second one's fiscal year from July to June.
void sampleClients(clsFIBUApplication &root)
{
    const int year = platform::now().date().year();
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
        const auto client = root.MANDANTEN()->Add(pattern::StatusNew);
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
    accounting::window::switchClient(root, 1);
}

} // namespace

void saveAccountingWindowScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    using namespace accounting::window;
    clsFIBUApplication *root = club.ApplicationFIBU();
    if (!root)
        return;
    if (root->MANDANTEN()->CountAll() == 0)
        sampleClients(*root);
    const auto client = root->MyMandant();
    const auto year = root->MyBuchungsjahr();
    if (!client || !year)
        return;

    conFIBU window(frame);
    window.setWindowFlag(Qt::Window);
    window.resize(900, 620);
    window.SetParentObj();
    picture(window, folder, "fibu.png");

    fFIBUMandant details(frame);
    details.setParentObj(client);
    details.setReadOnly(false);
    picture(details, folder, "fibu_mandant.png");
    details.XX_Abbrechen();

    const auto newItem = root->MANDANTEN()->Add(pattern::StatusNew);
    fFIBUMandant created(frame);
    created.setParentObj(newItem);
    created.setReadOnly(false);
    picture(created, folder, "fibu_mandant_neu.png");
    created.XX_Abbrechen();

    fFIBUKontenrahmenAuswahl chart(frame);
    chart.DataToForm(client.get());
    picture(chart, folder, "fibu_kontenrahmenauswahl.png");

    std::unique_ptr<ActionChooser> actions(ActionChooser::clientActions(frame));
    picture(*actions, folder, "fibu_mandantauswahl.png");
    std::unique_ptr<ActionChooser> entries(ActionChooser::newEntries(frame));
    picture(*entries, folder, "fibu_neuauswahl.png");

    fFIBUAuswahlmandant clients(frame);
    clients.setParentObj(root->MANDANTEN(), client->NR());
    picture(clients, folder, "fibu_auswahlmandant.png");

    fFIBUBJAuswahl years(frame);
    years.setParentObj(client->Buchungsjahre(), year->JAHR());
    picture(years, folder, "fibu_bjauswahl.png");

    fFIBUNeuesBuchungsjahr newYear(frame);
    newYear.LoadData(client.get(), year.get());
    picture(newYear, folder, "fibu_neuesbuchungsjahr.png");

    fFIBUBJUebernahme carryOver(frame);
    carryOver.setParentObj(year);
    picture(carryOver, folder, "fibu_bjuebernahme.png");

    fFIBUEBBuchungen openingBalances(frame);
    openingBalances.setParentObj(year->Stapel(true, 3));
    picture(openingBalances, folder, "fibu_ebbuchungen.png");

    fFIBUUmsatzsteuer vat(frame);
    vat.setParentObj(client, year);
    picture(vat, folder, "fibu_umsatzsteuer.png");

    fFIBUMandantenKonsulidieren consolidation(frame);
    consolidation.setParentObj(root->ALLE_BUCHUNGSJAHRE());
    picture(consolidation, folder, "fibu_konsolidierung.png");
}
