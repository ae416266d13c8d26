/*
 * Builds the print dialogs of the accounting reports one after the other, gives each its data and
 * saves a picture of it. The club's printer, application and accounting objects are bundled once
 * and passed to the dialogs that ask for them. All dialogs are locals with the frame as parent, so
 * they are destroyed when the function ends, before the frame.
 */
#include "AccountingReportScreens.h"

#include "GalleryShot.h"

#include "CollectionScreens.h"

#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "accounting/printing/fFIBUDruckeigenschaftenGUV.h"
#include "accounting/printing/fFIBUDruckeigenschaftenKostenarten.h"
#include "accounting/printing/fFIBUDruckeigenschaftenKostenstellen.h"
#include "accounting/printing/fFIBUKontenrahmenDruckSelektion.h"
#include "accounting/printing/fFIBUKontoblaetterDruck.h"
#include "shell/clsDatenbank.h"

void saveAccountingReportScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    // All three are dereferenced in the next statement, so if one is missing there are no pictures
    // at all.
    if (!club.Drucker() || !club.Application() || !club.ApplicationFIBU())
        return;
    const accreports::AccountingClub reportClub{*club.Drucker(), *club.Application(), *club.ApplicationFIBU()};
    // Two batches of a year, the first with its account sheets printed, as the lists show them.
    const std::vector<accounting::printing::BatchRow> batches{
        {1, 1, 1, QStringLiteral("Januar bis März"), QDate(2025, 1, 1), QDate(2025, 3, 31), true},
        {2, 2, 2, QStringLiteral("April bis Juni"), QDate(2025, 4, 1), QDate(2025, 6, 30), false}};
    accounting::printing::fFIBUKontoblaetterDruck sheets(reportClub, frame);
    gallery::saveShot(sheets, folder, "kontoblaetter-druck.png");
    accounting::printing::fFIBUDruckeigenschaftenKostenstellen costs(reportClub, frame);
    costs.LoadData();
    gallery::saveShot(costs, folder, "kostenstellen-druck.png");
    accounting::printing::fFIBUDruckeigenschaftenKostenarten types(reportClub, frame);
    // This dialog gets its kind and the made-up batch rows directly, so its list does not depend
    // on batches posted in the club.
    types.SetKostenart(1);
    types.setBatches(batches);
    gallery::saveShot(types, folder, "kostenarten-druck.png");
    accounting::printing::fFIBUDruckeigenschaften evaluation(reportClub, frame);
    evaluation.LoadData(QString());
    gallery::saveShot(evaluation, folder, "auswertung-druck.png");
    // The same dialog class as for the evaluation; only the text given to LoadData turns it into
    // the budget plan.
    accounting::printing::fFIBUDruckeigenschaften budget(reportClub, frame);
    budget.LoadData(QStringLiteral("HH"));
    gallery::saveShot(budget, folder, "haushaltsplan-druck.png");
    accounting::printing::fFIBUDruckeigenschaftenGUV accounts(reportClub, frame);
    accounts.LoadData();
    gallery::saveShot(accounts, folder, "soll-ist-vergleich-druck.png");
    accounting::printing::fFIBUKontenrahmenDruckSelektion chart(frame);
    gallery::saveShot(chart, folder, "kontenplan-selektion.png");
}
