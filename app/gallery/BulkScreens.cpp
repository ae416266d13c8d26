/*
 * Builds five dialogs of the address module on the given club and saves a picture of each, without
 * running any of them as a modal dialog. The dialogs stand in one scope, so they all live until
 * the function returns, and they share the given frame as parent.
 */
#include "BulkScreens.h"

#include "GalleryShot.h"

#include "members/addresses/fADR4Spalten.h"
#include "members/addresses/fArbeitsdienstSetzen.h"
#include "members/addresses/fAustritteLoeschen.h"
#include "members/addresses/fMitgliederBeitrag.h"
#include "members/addresses/fVerbandsmeldung.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <QApplication>
#include <QDir>

namespace {} // namespace

void saveBulkScreens(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder)
{
    // Joins spooler and club for the three dialogs further down that take both.
    const reports::ReportClub club{spooler, root};
    members::addresses::fAustritteLoeschen removal(&root, frame);
    gallery::saveShot(removal, folder, "austritte.png");

    const auto run = root.ARBEITSDIENST_SETZEN();
    // The values are set before the run is handed to the dialog, so that the picture shows filled
    // fields.
    run->ACTION = 0;
    run->SELEKTIONSTYP = 1;
    run->ANZSTUNDEN = 12;
    run->ERSATZLEISTUNG = 15;
    members::addresses::fArbeitsdienstSetzen workDuty(frame);
    workDuty.setParentObj(run);
    gallery::saveShot(workDuty, folder, "arbeitsdienst.png");

    members::addresses::fADR4Spalten fourColumns(club, frame);
    gallery::saveShot(fourColumns, folder, "adr4spalten.png");
    members::addresses::fMitgliederBeitrag dues(club, frame);
    gallery::saveShot(dues, folder, "mitgliederbeitrag.png");
    members::addresses::fVerbandsmeldung report(club, frame);
    gallery::saveShot(report, folder, "verbandsmeldung.png");
}
