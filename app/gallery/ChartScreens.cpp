/*
 * Builds a sample fiscal year and pictures the screens that work on its accounts. The year
 * supplies both the account groups for the tree and the chart, from which single accounts are
 * picked by their number. Every window sits in a block of its own, so it is destroyed before the
 * next one is built. Without a year nothing is written.
 */
#include "ChartScreens.h"

#include "GalleryShot.h"
#include "SampleAccounting.h"

#include "accounting/chart/bapiFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/fFIBUEtatVorschlag.h"
#include "accounting/chart/fFIBUKontenrahmen.h"
#include "accounting/chart/fFIBUKontenrahmenDetails.h"
#include "accounting/chart/fFIBUKontenrahmenEtats.h"
#include "accounting/chart/fFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/fFIBUKONTOANZEIGE.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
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

void saveChartScreens(clsFIBUApplication &root, QWidget *frame, const QString &folder)
{
    using namespace accounting::chart;
    const auto year = sampleAccountingYear(root);
    if (!year)
        return;
    {
        // The block ends the explorer's life before the detail windows open on the same year.
        fFIBUKontenrahmenLVIEW explorer(frame);
        explorer.setParentObj(year->Kontengruppen(true));
        QTreeWidget *tree = explorer.explorer()->TreeView();
        // The tree is filled by setParentObj above, so the first item can only be fetched now. The
        // sample must supply at least one group, because the item is used directly.
        QTreeWidgetItem *first = tree->topLevelItem(0);
        first->setExpanded(true);
        tree->setCurrentItem(first);
        gallery::saveShot(explorer, folder, "kontenrahmen.png");
    }
    const auto chart = year->Kontenrahmen();
    // The search yields a position in the chart, not an account, so both results go through Item()
    // below. Accounts 1200 and 8100 must exist in the sample.
    const qint32 bank = chart->GetPosByValue(QStringLiteral("1200"), clsFIBUKONTENItem::Prop::NR, true);
    const qint32 fees = chart->GetPosByValue(QStringLiteral("8100"), clsFIBUKONTENItem::Prop::NR, true);
    {
        fFIBUKontenrahmenDetails details(frame);
        details.setParentObj(chart->Item(fees));
        details.setReadOnly(false);
        gallery::saveShot(details, folder, "kontodetails.png");
        const char *pages[] = {"kontodetails_auswertungen.png", "kontodetails_buchungsdaten.png"};
        // Tab 0 is already pictured as kontodetails.png, so the loop starts at 1 and shifts the
        // index for the name: page 1 saves pages[0], page 2 saves pages[1].
        for (int page = 1; page <= 2; ++page) {
            details.tabs()->setCurrentIndex(page);
            gallery::saveShot(details, folder, pages[page - 1]);
        }
        details.XX_Abbrechen();
    }
    {
        fFIBUKONTOANZEIGE display(frame);
        // The account number is set before setParentObj, which receives a fresh bookings
        // collection that carries no account of its own.
        display.Kontonummer = chart->Item(bank)->NR();
        display.setParentObj(std::make_shared<clsFIBUBUCHUNGEN>());
        gallery::saveShot(display, folder, "kontoanzeige.png");
    }
    {
        fFIBUKontenrahmen query(frame);
        query.setParentObj(year->Kontenrahmen());
        gallery::saveShot(query, folder, "kontoabfrage.png");
    }
    {
        fFIBUKontenrahmenEtats budgets(frame);
        budgets.setParentObj(year->Kontenrahmen());
        gallery::saveShot(budgets, folder, "etats.png");
        // Declared after its parent budgets, so it is destroyed first.
        fFIBUEtatVorschlag options(&budgets);
        options.LoadData();
        gallery::saveShot(options, folder, "etatvorschlag.png");
    }
}
