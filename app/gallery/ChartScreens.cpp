#include "ChartScreens.h"

#include "accounting/chart/bapiFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/fFIBUEtatVorschlag.h"
#include "accounting/chart/fFIBUKONTOANZEIGE.h"
#include "accounting/chart/fFIBUKontenrahmen.h"
#include "accounting/chart/fFIBUKontenrahmenDetails.h"
#include "accounting/chart/fFIBUKontenrahmenEtats.h"
#include "accounting/chart/fFIBUKontenrahmenLVIEW.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The sample accounting: client 3001 with the fiscal year 2025, a chart in two folders and a batch of bookings.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> sampleYear(clsFIBUApplication &root)
{
    auto client = root.MANDANTEN()->Add(pattern::StatusNew);
    client->setNR(3001);
    client->setKURZNAME(QStringLiteral("TSV Beispiel"));
    client->setWJ_VON(QStringLiteral("01.01"));
    client->setWJ_BIS(QStringLiteral("31.12"));
    client->setERSTES_BJ(conv::dateTime(QDate(2025, 1, 1)));
    client->setWKZ(QStringLiteral("EUR"));
    client->Apply();
    client->NeuesBuchungsjahr(2025)->Apply();
    root.setMandantNummer(3001);
    root.setBuchungsjahrNummer(2025);
    const auto year = root.MyBuchungsjahr();
    if (!year)
        return nullptr;
    const auto group = [&year](const QString &key, const QString &name, qint32 parent) {
        auto item = year->Kontengruppen()->Add(pattern::StatusNew);
        item->setKey(key);
        item->setID_ID(parent);
        item->setNAME(name);
        item->Apply();
        return item;
    };
    const auto aktiva = group(QStringLiteral("1"), QStringLiteral("Aktiva"), 0);
    const auto bank = group(QStringLiteral("1.1"), QStringLiteral("Kasse und Bank"), aktiva->ID());
    const auto erfolg = group(QStringLiteral("4"), QStringLiteral("Aufwand und Ertrag"), 0);
    group(QStringLiteral("9"), QStringLiteral("Vortrag"), 0);
    const struct
    {
        qint32 nr;
        const char *name;
        qint32 kind;
        const clsFIBUKONTENGRUPPENItem *in;
        double budget;
    } accounts[] = {{1000, "Kasse", 1, bank.get(), 0},
                    {1200, "Girokonto Sparkasse", 1, bank.get(), 0},
                    {1400, "Forderungen aus Beiträgen", 1, aktiva.get(), 0},
                    {4200, "Hallenmiete", 2, erfolg.get(), 2400},
                    {4900, "Sonstige Aufwendungen", 2, erfolg.get(), 0},
                    {8100, "Mitgliedsbeiträge", 2, erfolg.get(), 18000},
                    {8400, "Erlöse Getränkeverkauf", 2, erfolg.get(), 0}};
    for (const auto &a : accounts) {
        auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
        item->setNR(a.nr);
        item->setNAME(QString::fromUtf8(a.name));
        item->setBIL_GUV(a.kind);
        item->setID_KONTENGRUPPE(a.in->ID());
        item->setKEY_KONTENGRUPPE(a.in->Key());
        item->setETATLFTJAHR(a.budget);
        item->Apply();
    }
    auto batch = year->Stapel(true)->Add(pattern::StatusNew);
    batch->setNR(1);
    batch->setNAME(QStringLiteral("Bank Januar bis März"));
    batch->setVON(year->VON());
    batch->setBIS(year->BIS());
    batch->Apply();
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
        booking->setSTAPELNR(batch->ID());
        booking->setBELEG_DAT(conv::dateTime(QDate(2025, b.month, b.day)));
        booking->setBELEG_NR(++voucher);
        booking->setHABEN_SOLL(QString::fromLatin1(b.side));
        booking->setKONTO(b.konto);
        booking->setGEGENKONTO(b.gegenkonto);
        booking->setBETRAGSOLL(b.amount);
        booking->setBETRAGHABEN(b.amount);
        booking->setKZGEBUCHT(true);
        booking->setBUCHTEXT(QString::fromUtf8(b.text));
        booking->Apply();
    }
    year->Reload_Kontenrahmen();
    return year;
}

void grab(QWidget &window, const QString &folder, const char *file)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QLatin1String(file)));
    window.hide();
}

} // namespace

void saveChartScreens(clsFIBUApplication &root, QWidget *frame, const QString &folder)
{
    using namespace accounting::chart;
    const auto year = sampleYear(root);
    if (!year)
        return;
    {
        fFIBUKontenrahmenLVIEW explorer(frame);
        explorer.setParentObj(year->Kontengruppen(true));
        QTreeWidget *tree = explorer.explorer()->TreeView();
        QTreeWidgetItem *first = tree->topLevelItem(0);
        first->setExpanded(true);
        tree->setCurrentItem(first);
        grab(explorer, folder, "kontenrahmen.png");
    }
    const auto chart = year->Kontenrahmen();
    const qint32 bank = chart->GetPosByValue(QStringLiteral("1200"), QStringLiteral("NR"), {}, {}, true);
    const qint32 fees = chart->GetPosByValue(QStringLiteral("8100"), QStringLiteral("NR"), {}, {}, true);
    {
        fFIBUKontenrahmenDetails details(frame);
        details.setParentObj(chart->Item(fees));
        details.setReadOnly(false);
        grab(details, folder, "kontodetails.png");
        const char *pages[] = {"kontodetails_auswertungen.png", "kontodetails_buchungsdaten.png"};
        for (int page = 1; page <= 2; ++page) {
            details.tabs()->setCurrentIndex(page);
            grab(details, folder, pages[page - 1]);
        }
        details.XX_Abbrechen();
    }
    {
        fFIBUKONTOANZEIGE display(frame);
        display.Kontonummer = chart->Item(bank)->NR();
        display.setParentObj(std::make_shared<clsFIBUBUCHUNGEN>());
        grab(display, folder, "kontoanzeige.png");
    }
    {
        fFIBUKontenrahmen query(frame);
        query.setParentObj(year->Kontenrahmen());
        grab(query, folder, "kontoabfrage.png");
    }
    {
        fFIBUKontenrahmenEtats budgets(frame);
        budgets.setParentObj(year->Kontenrahmen());
        grab(budgets, folder, "etats.png");
        fFIBUEtatVorschlag options(&budgets);
        options.LoadData();
        grab(options, folder, "etatvorschlag.png");
    }
}
