/*
 * Opens one dialog after another on the sample club, gives each the data it needs and hands it to
 * gallery::saveShot under a fixed file name. The pictures come in four groups: pickers, member
 * dialogs, shell dialogs and the file choice. The groups share the application object and the
 * spooler, and the member group changes a dues key in the database before it reads the member.
 * Dialogs with editable records are mostly left through XX_Abbrechen after their picture. Where
 * sample rows are absent, the dialogs that depend on them are left out.
 */
#include "DialogScreens.h"

#include "GalleryShot.h"

#include "AddressScreens.h"
#include "CollectionScreens.h"

#include "accounts/sheet/fKontoabfrage.h"
#include "accounts/sheet/fKontoauszugAuswaehlen.h"
#include "accounts/sheet/fManuelleBuchung.h"
#include "accounts/sheet/MV_fBuchungenVerarbeiten.h"
#include "admin/conSYSTEMSTRG.h"
#include "admin/fBenutzerRechteDetails.h"
#include "admin/fBenutzerRechteGrid.h"
#include "admin/fEreignisprotokoll.h"
#include "admin/fMeineEinstellungen.h"
#include "controls/bapiADRGrid.h"
#include "controls/fAbtWaehlen.h"
#include "controls/fAuswahl.h"
#include "controls/fAuswahlPicker.h"
#include "controls/fDatePicker.h"
#include "controls/fPfadWaehlen.h"
#include "controls/fStichtag.h"
#include "dblayer/clsDbLayer.h"
#include "members/addresses/conADR.h"
#include "members/addresses/fAdressauswahl.h"
#include "members/addresses/fMassendatenpflege.h"
#include "members/addresses/fSollHabenListe.h"
#include "members/catalogues/fSTAMM2Details.h"
#include "members/catalogues/fSTAMM_ABT.h"
#include "members/MV_fAufgaben.h"
#include "members/MV_fProgressbar.h"
#include "members/record/ChildRowDialog.h"
#include "members/record/ChildRowKind.h"
#include "members/record/fBSDetail.h"
#include "members/record/fZaehlerstaende.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "reports/dialogs/fEtikettendruck.h"
#include "reports/dialogs/fGridDrucken.h"
#include "reports/LabelSheets.h"
#include "reports/MemberReports.h"
#include "runs/debitpositions/fSollstellungSummen.h"
#include "runs/invoices/fNeueRechnung.h"
#include "runs/invoices/fRuecklastschrift.h"
#include "runs/invoices/fZahlungseingang.h"
#include "selection/fSelektionen.h"
#include "selection/fSelektionswahl.h"
#include "shell/clsApp.h"
#include "shell/fAbout.h"
#include "shell/fDatenbankOeffnen.h"
#include "shell/fError.h"
#include "shell/fSplash.h"
#include "shell/fTray.h"
#include "shell/Startup.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/ui/fDruckerAuswahl.h"
#include "spooler/ui/fDruckvorschau.h"
#include "spooler/ui/fPrinterAuswahl.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

// Anna Becker, whose record the sample club fills.
std::shared_ptr<clsADRESSENItem> sampleMember(clsADRESSEN &addresses)
{
    // Looks up the address with number 1. Positions count from 1, so 0 or less means not found and
    // gives a null pointer, which the caller has to check.
    const qint32 position = positionOfAddress(addresses, 1);
    return position > 0 ? addresses.Item(position) : nullptr;
}

// Pictures the small choice windows. They do not depend on one another, and all of them stay alive
// until the function returns.
void savePickers(clsApplication &root, QWidget *frame, const QString &folder)
{
    fAuswahl choice(frame);
    choice.setWindowTitle(QStringLiteral("Bitte wählen"));
    // This chooser has no data source here, so its list is filled by hand, and a row is made
    // current to show a selection.
    choice.lstWerte()->addItems({QStringLiteral("Normaler Beitrag"), QStringLiteral("Beitrag als Spende")});
    choice.lstWerte()->setCurrentRow(0);
    gallery::saveShot(choice, folder, "dialog-auswahl.png");
    fAuswahlPicker picker(frame);
    // ART = 'A' restricts STAMM1 to the departments. The NAME and NR arguments refer to columns of
    // this query, so they must change together with it.
    picker.LoadData(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART = 'A' ORDER BY NAME"), QStringLiteral("NAME"),
                    QStringLiteral("NR"), QStringLiteral("NR;Nr|NAME;Name"));
    gallery::saveShot(picker, folder, "dialog-auswahlliste.png");
    fDatePicker date(frame);
    gallery::saveShot(date, folder, "dialog-datum.png");
    fStichtag keyDate(frame);
    gallery::saveShot(keyDate, folder, "dialog-stichtag.png");
    fPfadWaehlen path(frame);
    gallery::saveShot(path, folder, "dialog-pfad.png");
    fAbtWaehlen departments(frame);
    departments.setParentObj(root.Stammdaten()->Abteilungen());
    gallery::saveShot(departments, folder, "dialog-abteilungen.png");
    members::addresses::fAdressauswahl addressKind(frame);
    gallery::saveShot(addressKind, folder, "dialog-adressauswahl.png");
    selectionscreens::fSelektionswahl selection(frame);
    selection.setWindowTitle(QStringLiteral("Mitglieder-Statistik"));
    gallery::saveShot(selection, folder, "dialog-datenauswahl.png");
    selectionscreens::fSelektionen selections(frame);
    selections.setParentObj(root.Selektionen());
    gallery::saveShot(selections, folder, "dialog-selektionen.png");
}

// Pictures the dialogs around one member, from her child rows to her account and invoices. The
// steps share the member record loaded near the top, and most of them need it, so a missing member
// ends the function before its first picture.
void saveMemberDialogs(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder)
{
    // Bundles spooler and application for the report dialogs below, which take it in place of the
    // two.
    const reports::ReportClub club{spooler, root};
    // The tour's dues run has charged Anna's winter hall hours and set them to 0, as a run does; the hours booked
    // since then wait for the next run, so that her dues-key dialog shows a quantity.
    root.MITGL_DBLayer()->ExecuteSQL(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET ZAHL2 = 6 WHERE ID = 3"), {},
                                     QStringLiteral("Galerie"), QStringLiteral("saveMemberDialogs"));
    // Opened after the update above, so that the records are read with the new quantity. The
    // collection is declared ahead of the member and the dialogs and therefore outlives them.
    clsADRESSEN addresses;
    addresses.setParent(&root);
    addresses.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    const std::shared_ptr<clsADRESSENItem> anna = sampleMember(addresses);
    if (!anna)
        return;

    // Her tennis membership with its hours key, whose meter readings the dialog lists, and its work duty.
    std::shared_ptr<clsABTEILUNGENItem> tennis;
    // Positions run from 1 up to and including CountAll(). Department 2 is the tennis one; if
    // there were several matches the last would win, and without a match tennis stays null, which
    // the code below tests for.
    for (qint32 i = 1; i <= anna->Abteilungen()->CountAll(); ++i)
        if (anna->Abteilungen()->Item(i)->NR_ABTEILUNG() == 2)
            tennis = anna->Abteilungen()->Item(i);
    // Each kind of child row in its entry dialog, on the first of her rows of that kind.
    const struct
    {
        // Ties a kind of child row to the member's rows and the picture's name, so that one loop
        // serves them all. The rows may be null, as for the work duty when there is no tennis
        // membership.
        const members::record::ChildRowKind &kind;
        std::shared_ptr<pattern::CollectionBase> rows;
        const char *file;
    } childRows[] = {
        {members::record::honoursKind(), anna->Ehrungen(), "dialog-ehrung.png"},
        {members::record::functionsKind(), anna->Funktionen(), "dialog-funktion.png"},
        {members::record::communicationKind(), anna->Kommunikationen(), "dialog-kommunikation.png"},
        {members::record::characteristicsKind(), anna->Merkmale(), "dialog-merkmal.png"},
        {members::record::workDutyKind(), tennis ? tennis->ARBEITSDIENST() : nullptr, "dialog-arbeitsdienst.png"},
    };
    for (const auto &entry : childRows) {
        // A null or empty collection has no first row to show, so its picture is skipped and the
        // loop goes on with the next kind.
        if (!entry.rows || entry.rows->CountAll() == 0)
            continue;
        members::record::ChildRowDialog dialog(entry.kind, frame);
        // Positions start at 1, so this is the first row; the check above guarantees that it
        // exists.
        dialog.setParentObj(entry.rows->ItemAt(1));
        gallery::saveShot(dialog, folder, entry.file);
        // The dialog is left through its cancel action instead of being saved, as the row was
        // opened only for the picture.
        dialog.XX_Abbrechen();
    }
    // Without a tennis membership keys is null, and both dialogs are skipped. Otherwise the last
    // key is used: with three keys that is Item(3), because positions start at 1.
    if (const auto keys = tennis ? tennis->Beitragsschluessel() : nullptr; keys && keys->CountAll() > 0) {
        members::record::fBSDetail assignment(frame);
        assignment.setParentObj(keys->Item(keys->CountAll()), false);
        gallery::saveShot(assignment, folder, "dialog-beitragsschluessel.png");
        members::record::fZaehlerstaende readings(frame);
        // Takes the same key as the assignment dialog, so that the two pictures belong together.
        readings.setParentObj(keys->Item(keys->CountAll())->Zaehlerstaende());
        gallery::saveShot(readings, folder, "dialog-zaehlerstaende.png");
    }
    {
        // The catalogue dialogs are read-only, as they stand on the club's shared master data and
        // not on a row of the member.
        members::catalogues::fSTAMM2Details honourKind(frame);
        honourKind.setParentObj(root.Stammdaten()->Ehrungen()->Item(1));
        honourKind.setReadOnly(true);
        gallery::saveShot(honourKind, folder, "dialog-katalogeintrag.png");
        members::catalogues::fSTAMM_ABT department(frame);
        // Uses the last department, where the count is also the highest position. The catalogue
        // must not be empty.
        department.setParentObj(root.Stammdaten()->Abteilungen()->Item(root.Stammdaten()->Abteilungen()->CountAll()));
        department.setReadOnly(true);
        gallery::saveShot(department, folder, "dialog-abteilung.png");
    }
    members::addresses::fMassendatenpflege bulk(&root, frame);
    gallery::saveShot(bulk, folder, "dialog-massendatenpflege.png");
    members::addresses::fSollHabenListe debitCredit(club, frame);
    gallery::saveShot(debitCredit, folder, "soll-haben.png");

    // The printout dialogs: labels for the sample member and the address list's grid print.
    {
        const std::shared_ptr<clsETIKETTENItem> format = root.Etiketten()->Item(1);
        // The format comes from the application's own collection and may already hold data, so its
        // data source is emptied before the member is loaded. The dialog is built after that, on
        // the filled format.
        format->Datasource()->Clear();
        format->LoadDataSource(anna.get());
        reports::fEtikettendruck labels(club, format);
        gallery::saveShot(labels, folder, "dialog-etiketten.png");
        labels.XX_Abbrechen();
        // This address list is never shown. It exists to supply a filled grid to the print dialog,
        // which receives the grid by reference, so it has to be declared first and outlive that
        // dialog.
        members::addresses::conADR list;
        list.setParentObj(root.ADRESSEN());
        reports::fGridDrucken gridPrint(club, root.Listen()->Item(QStringLiteral("MITGLIEDER")), *list.Grid()->Grid(),
                                        frame);
        gallery::saveShot(gridPrint, folder, "dialog-grid-drucken.png");
    }

    // The member account's dialogs.
    {
        // Adds a new booking to the member's donations; ART "2" is also the value that donations
        // in BJOURNAL carry. The fields are set before the dialog receives the booking, and
        // Apply() is not called on it here.
        const auto booking = anna->Kontospenden()->Add(pattern::StatusNew);
        // The ART value is passed as text, as is the currency below, which has to be converted
        // from a number first.
        booking->setART(QStringLiteral("2"));
        booking->setWKZ(QString::number(anna->WKZ()));
        accounts::sheet::fManuelleBuchung donation(frame);
        donation.setWindowTitle(QStringLiteral("Neue manuelle Buchung/Spende"));
        donation.setParentObj(booking);
        gallery::saveShot(donation, folder, "dialog-spende.png");
        donation.XX_Abbrechen();
        // An in-kind donation, with the frame of its origin.
        const auto inKind = anna->Kontospenden()->Add(pattern::StatusNew);
        inKind->setART(QStringLiteral("2"));
        inKind->setWKZ(QString::number(anna->WKZ()));
        // This number is what sets the in-kind booking apart from the one above, and it must be in
        // place before setParentObj so that the dialog opens with the additional frame.
        inKind->setBS_NR(3);
        accounts::sheet::fManuelleBuchung inKindDialog(frame);
        inKindDialog.setParentObj(inKind);
        gallery::saveShot(inKindDialog, folder, "dialog-sachspende.png");
        inKindDialog.XX_Abbrechen();
        accounts::sheet::fKontoauszugAuswaehlen statement(frame);
        gallery::saveShot(statement, folder, "dialog-kontoauszug.png");
        accounts::sheet::fKontoabfrage query(frame);
        query.setParentObj(root.ADRESSEN());
        gallery::saveShot(query, folder, "dialog-kontoabfrage.png");
        accounts::sheet::MV_fBuchungenVerarbeiten processed(frame);
        // This dialog is given just the address number, whereas the query above works on the
        // application's whole address collection.
        processed.LoadData(anna->ADR_INR());
        gallery::saveShot(processed, folder, "dialog-buchungen-verarbeiten.png");
    }

    // The invoice dialogs on the sample member's first open invoice, and a new one.
    if (const auto invoices = anna->RechnungenOffen(); invoices && invoices->CountAll() > 0) {
        // Reached only if the member has an open invoice, so Item(1) exists. That condition covers
        // the new invoice below as well.
        runs::invoices::fZahlungseingang payment(frame);
        payment.setParentObj(invoices->Item(1));
        gallery::saveShot(payment, folder, "dialog-zahlungseingang.png");
        runs::invoices::fRuecklastschrift returned(frame);
        // Uses the same invoice as the payment dialog. No confirming call is made on either, so
        // the second picture does not depend on a payment from the first.
        returned.setParentObj(invoices->Item(1));
        gallery::saveShot(returned, folder, "dialog-ruecklastschrift.png");
        // Added after the two pictures above, so that position 1 was looked up in the unchanged
        // collection. Address and date are filled in beforehand, because the dialog is opened on a
        // new record.
        const auto invoice = invoices->Add(pattern::StatusNew);
        invoice->setADR_INR(anna->ADR_INR());
        invoice->setDatum(conv::dateTime(platform::today()));
        runs::invoices::fNeueRechnung newInvoice(frame);
        newInvoice.setParentObj(invoice);
        gallery::saveShot(newInvoice, folder, "dialog-neue-rechnung.png");
        newInvoice.XX_Abbrechen();
    }
    if (const auto runs = root.Sollstellungen(); runs && runs->CountAll() > 0) {
        runs::debitpositions::fSollstellungSummen totals(frame);
        // The last run stands at position CountAll(), and its log supplies the totals. The check
        // above rules out position 0.
        totals.setParentObj(runs->Item(runs->CountAll())->Protokoll());
        gallery::saveShot(totals, folder, "dialog-sollstellung-summen.png");
    }
}

// Pictures the user, settings, error and printer windows. It works without the sample member, so
// it runs even when the member dialogs were left out. The windows live until the function returns.
void saveShellDialogs(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder)
{
    fBenutzerRechteGrid users(frame);
    users.setParentObj(root.USER());
    gallery::saveShot(users, folder, "dialog-benutzer.png");
    fBenutzerRechteDetails user(frame);
    // Shows the user who is logged on, read-only; the personal settings below use the same record
    // and are cancelled after the picture.
    user.setParentObj(root.CurrentUserItem());
    user.setReadOnly(true);
    gallery::saveShot(user, folder, "dialog-benutzerrechte.png");
    fMeineEinstellungen options(frame);
    options.setParentObj(root.CurrentUserItem());
    gallery::saveShot(options, folder, "dialog-meine-einstellungen.png");
    options.XX_Abbrechen();
    conSYSTEMSTRG panel(frame);
    // The panel is normally a child widget of the frame. The window flag makes it a window of its
    // own, and because it has no dialog size it is resized before its data is loaded.
    panel.setWindowFlag(Qt::Window);
    panel.resize(820, 420);
    panel.SetParentObj();
    gallery::saveShot(panel, folder, "systemsteuerung.png");

    fDatenbankOeffnen clubs(frame);
    clubs.setParentObj(kalvera::AppTavoro()->Datenbanken());
    gallery::saveShot(clubs, folder, "dialog-vereine.png");
    fAbout about(frame);
    gallery::saveShot(about, folder, "dialog-info.png");
    fSplash splash(frame);
    // The timer is stopped before the picture, so that a timeout cannot act on the window while it
    // is being shown and grabbed. The notice, task and progress windows below are treated in the
    // same way.
    splash.Timer()->stop();
    gallery::saveShot(splash, folder, "dialog-start.png");
    fTray notice(frame);
    notice.Timer()->stop();
    gallery::saveShot(notice, folder, "dialog-hinweis.png");
    MV_fAufgaben tasks(&root, frame);
    tasks.Timer()->stop();
    gallery::saveShot(tasks, folder, "dialog-aufgaben.png");
    MV_fProgressbar progress(&root, &spooler, frame);
    progress.Timer()->stop();
    gallery::saveShot(progress, folder, "dialog-fortschritt.png");

    // An error of the sample club in the error window and in today's event log.
    clsErrors sample;
    // Must come before the log window loads its data, so that the entry is there to be read. The
    // error window gets only a pointer, and the collection outlives it because it was declared
    // earlier.
    sample.Add(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"), QStringLiteral("fBeispiel"),
               QStringLiteral("XX_Speichern"), QString(), QStringLiteral("Beispiel für das Fehlerfenster"), false);
    fError errorWindow(frame);
    errorWindow.setParentObj(&sample);
    gallery::saveShot(errorWindow, folder, "dialog-fehler.png");
    fEreignisprotokoll log(frame);
    log.LoadData();
    gallery::saveShot(log, folder, "dialog-ereignisprotokoll.png");

    // The printer choices and the preview of the debit and credit list.
    fDruckerAuswahl printer(spooler.printerProvider(), frame);
    gallery::saveShot(printer, folder, "dialog-drucker.png");
    // Built from the frame alone, unlike the printer choice above, which draws on the spooler's
    // printer provider.
    fPrinterAuswahl platformPrinter(frame);
    gallery::saveShot(platformPrinter, folder, "dialog-druckerwahl.png");
    // Empties the spooler first, so that the preview holds the debit and credit list and no
    // documents left from earlier printouts.
    spooler.Clear();
    reports::SollHaben(reports::ReportClub{spooler, root}, -1, -1);
    fDruckvorschau preview(frame);
    preview.setParentObj(spooler.Dokumente());
    gallery::saveShot(preview, folder, "soll-haben-liste.png");
    // Cleared only after the picture, since the preview was given the spooler's own documents.
    // Later steps then start with an empty spooler.
    spooler.Clear();
}

// The file choice as the program shows it (on a screen), in a folder of its own with letters of long names (as an
// export folder holds them), a list and a folder, once it has read the folder.
void saveFileDialog(QWidget *frame, const QString &folder)
{
    // The directory and its files are removed when this object is destroyed. It is declared first
    // so that it outlives the dialog that displays it.
    QTemporaryDir place;
    // If the directory or its subfolder cannot be created, the picture is skipped.
    if (!place.isValid() || !QDir(place.path()).mkdir(QStringLiteral("Briefe")))
        return;
    // The number is the file's size in bytes, which decides what the size column can show: 19968
    // bytes are 19.5 KiB and 20480 are 20 KiB.
    for (const auto &[name, size] : {std::pair{"Rundschreiben Sommerfest.pdf", 19968}, std::pair{"Mitglieder.csv", 812},
                                     std::pair{"Mahnstufe 1 Gesamt Anna Becker.pdf", 20480}}) {
        QFile file(QDir(place.path()).filePath(QLatin1String(name)));
        // The content is mere filler of the wanted length. The file object closes at the end of
        // each pass, so the data is on disk before the dialog reads the folder.
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(size, 'x'));
    }
    // The frame is the dialog's parent, but the unique pointer deletes it at the end of this
    // function, before the temporary directory goes.
    const std::unique_ptr<QFileDialog> dialog =
        platform::qtFileDialogWindow(platform::FileDialogKind::Save, QStringLiteral("Als PDF-Datei speichern"),
                                     place.path(), QStringLiteral("Alle Dateien (*.*)|*.*"), frame);
    // Its side bar shows the sample's folder alone, not the machine's.
    dialog->setSidebarUrls({QUrl::fromLocalFile(place.path())});
    bool read = false;
    // The model reads the folder in the background and reports through this signal. The connection
    // is made before the event loop runs, so the report cannot be missed. If no such model is
    // found, read stays false and the wait below lasts its full time.
    if (auto *files = dialog->findChild<QFileSystemModel *>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, dialog.get(), [&read] { read = true; });
    dialog->show();
    QElapsedTimer waited;
    waited.start();
    // Handles events until the folder is read, in turns of at most 50 ms, because the signal
    // arrives only through the event loop. After 5 seconds it gives up and the picture is taken
    // anyway, so the tool cannot hang here.
    while (!read && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // One more pass lets the view lay out and paint the entries that the model has just announced.
    QApplication::processEvents();
    gallery::saveShot(*dialog, folder, "dialog-datei.png");
}

} // namespace

void saveDialogScreens(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder)
{
    savePickers(root, frame, folder);
    saveMemberDialogs(root, spooler, frame, folder);
    saveShellDialogs(root, spooler, frame, folder);
    saveFileDialog(frame, folder);
}
