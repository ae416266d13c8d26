/*
 * Opens the accounting window and the dialogs around clients and fiscal years on the sample data
 * and saves a picture of each. The sample year is set up first; the current client and year are
 * then read from the accounting root and feed nearly every dialog, so without either of them no
 * picture is taken. Both are held in locals declared before the dialogs and therefore outlive
 * them.
 */
#include "AccountingWindowScreens.h"

#include "GalleryShot.h"

#include "SampleAccounting.h"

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

namespace {} // namespace

void saveAccountingWindowScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    using namespace accounting::window;
    clsFIBUApplication *root = club.ApplicationFIBU();
    if (!root)
        return;
    // Called for its effect on the root; the returned year is not used, because client and year
    // are read back from the root below and both are needed.
    sampleAccountingYear(*root);
    const auto client = root->MyMandant();
    const auto year = root->MyBuchungsjahr();
    if (!client || !year)
        return;

    conFIBU window(frame);
    // The window has the frame as parent, and without this flag Qt would embed it there as a child
    // widget instead of giving it a window of its own.
    window.setWindowFlag(Qt::Window);
    window.resize(900, 620);
    window.SetParentObj();
    gallery::saveShot(window, folder, "fibu.png");

    fFIBUMandant details(frame);
    details.setParentObj(client);
    details.setReadOnly(false);
    gallery::saveShot(details, folder, "fibu_mandant.png");
    details.XX_Abbrechen();

    // The new client exists only to show the dialog in its state for a new entry. No Apply follows
    // here; the dialog is cancelled after the shot.
    const auto newItem = root->MANDANTEN()->Add(pattern::StatusNew);
    fFIBUMandant created(frame);
    created.setParentObj(newItem);
    created.setReadOnly(false);
    gallery::saveShot(created, folder, "fibu_mandant_neu.png");
    created.XX_Abbrechen();

    fFIBUKontenrahmenAuswahl chart(frame);
    // Only the raw pointer is passed; the local client keeps its share of the object until the
    // function ends.
    chart.DataToForm(client.get());
    gallery::saveShot(chart, folder, "fibu_kontenrahmenauswahl.png");

    // The factory returns a plain pointer. The unique_ptr deletes the chooser at the end of the
    // function, and a deleted Qt child takes itself off its parent's list, so the frame does not
    // delete it again.
    std::unique_ptr<ActionChooser> actions(ActionChooser::clientActions(frame));
    gallery::saveShot(*actions, folder, "fibu_mandantauswahl.png");
    std::unique_ptr<ActionChooser> entries(ActionChooser::newEntries(frame));
    gallery::saveShot(*entries, folder, "fibu_neuauswahl.png");

    fFIBUAuswahlmandant clients(frame);
    clients.setParentObj(root->MANDANTEN(), client->NR());
    gallery::saveShot(clients, folder, "fibu_auswahlmandant.png");

    fFIBUBJAuswahl years(frame);
    years.setParentObj(client->Buchungsjahre(), year->JAHR());
    gallery::saveShot(years, folder, "fibu_bjauswahl.png");

    fFIBUNeuesBuchungsjahr newYear(frame);
    newYear.LoadData(client.get(), year.get());
    gallery::saveShot(newYear, folder, "fibu_neuesbuchungsjahr.png");

    fFIBUBJUebernahme carryOver(frame);
    carryOver.setParentObj(year);
    gallery::saveShot(carryOver, folder, "fibu_bjuebernahme.png");

    fFIBUEBBuchungen openingBalances(frame);
    openingBalances.setParentObj(year->Stapel(true, 3));
    gallery::saveShot(openingBalances, folder, "fibu_ebbuchungen.png");

    fFIBUUmsatzsteuer vat(frame);
    vat.setParentObj(client, year);
    gallery::saveShot(vat, folder, "fibu_umsatzsteuer.png");

    fFIBUMandantenKonsulidieren consolidation(frame);
    consolidation.setParentObj(root->ALLE_BUCHUNGSJAHRE());
    gallery::saveShot(consolidation, folder, "fibu_konsolidierung.png");
}
