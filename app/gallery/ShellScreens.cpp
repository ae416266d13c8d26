// The program's main screens with a sample club, for looking at them (and for screenshots in reviews): the login,
// the frame with its start page, the club settings, the member record and its tabs, the selection editors, the
// address list, the catalogues, the bulk dialogs, the runs, the invoices, the member accounts and the cash book. The
// sample club lives in a temporary folder; the program folder's files are linked into a temporary program folder
// beside it. The tool's entry is ScreenGalleryMain.cpp; the screens' test runs the same tour.

#include "AccountingMasterDataScreens.h"
#include "AccountingReportScreens.h"
#include "AccountingWindowScreens.h"
#include "AccountScreens.h"
#include "AddressScreens.h"
#include "AssetGallery.h"
#include "BackupScreens.h"
#include "BatchScreens.h"
#include "BookingEntryScreens.h"
#include "BulkScreens.h"
#include "CatalogueScreens.h"
#include "ChartScreens.h"
#include "CollectionScreens.h"
#include "DialogScreens.h"
#include "DonationCashScreens.h"
#include "DonationReceiptGallery.h"
#include "DuesRunScreens.h"
#include "ExchangeScreens.h"
#include "InvoiceScreens.h"
#include "ManualPaymentGallery.h"
#include "RecordScreens.h"
#include "RubricGallery.h"
#include "SelectionGallery.h"

#include "admin/fEinstellungen.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "forms/Binder.h"
#include "members/addresses/AddressScreens.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "members/MemberTools.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "platform/MessageBoxes.h"
#include "ProgramScreens.h"
#include "runs/collection/CollectionScreens.h"
#include "runs/debitpositions/DebitRunScreens.h"
#include "runs/dunning/DunningScreens.h"
#include "runs/invoices/InvoiceScreens.h"
#include "runs/manual/ManualPaymentScreens.h"
#include "ScreenGallery.h"
#include "shell/basisContainer.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/conTODAY.h"
#include "shell/fLogin.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameOpening.h"
#include "shell/ProgramPictures.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "TextCommandScreens.h"
#include "TextEditorProgramScreens.h"
#include "TextEditorScreens.h"
#include "TextScreenGallery.h"
#include "TiledScreens.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Typed into the login form by openSampleClub, where they become the account of the first
// administrator in the temporary club.
const QString login = QStringLiteral("Vorstand");
const QString password = QStringLiteral("Beispiel-2026");

// A program folder of links to the real one, with a kalvera.ini that puts the data folder beside it.
bool prepareProgramFolder(const QTemporaryDir &place)
{
    // Read before KALVERA_PROGRAM_DIR is redirected at the end of this function, because the links
    // must point to the real folder.
    const QDir real(platform::programFolder());
    const QDir program(place.filePath(QStringLiteral("Programm")));
    // Both folders lie inside the temporary place, so they disappear together with it. mkpath also
    // succeeds for a folder that already exists.
    if (!QDir().mkpath(program.path()) || !QDir().mkpath(place.filePath(QStringLiteral("Daten"))))
        return false;
    // A lock file or journal beside a database the tests have open belongs to that use, not to the program.
    for (const QString &entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!entry.endsWith(QLatin1String("-lock")) && !entry.endsWith(QLatin1String("-journal")))
            QFile::link(real.filePath(entry), program.filePath(entry));
    QFile ini(program.filePath(QStringLiteral("kalvera.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // For a place at /tmp/x this writes DATENPFAD=/tmp/x/Daten, the folder created above.
    ini.write("[INSTALLATION]\r\nDATENPFAD=" + place.filePath(QStringLiteral("Daten")).toUtf8() + "\r\n");
    // Holds for the whole process, so it has to be set before openSampleClub starts the program
    // through kalvera::Main.
    qputenv("KALVERA_PROGRAM_DIR", program.path().toUtf8());
    return true;
}

// A few addresses, three of them opened lately by the sample user, and the club's name.
void fillSampleClub(clsApplication &root)
{
    // The rows are written with SQL, past the program's objects; openSampleClub therefore reloads
    // the frame after filling.
    clsDbLayer *layer = root.MITGL_DBLayer();
    const QString insert =
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, "
                       "PLZ, ORT, STRASSE, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)");
    // Each row must supply nine values in the order of the columns above; the last two columns are
    // fixed in the statement. ID, ADR_INR and ZAHL_ADINR are the same number in each row, and the
    // memberships and the sample selection rely on Anna Becker being number 1.
    const QList<QVariantList> people = {
        {1, 1, 1, 101, QStringLiteral("Becker"), QStringLiteral("Anna"), QStringLiteral("34117"),
         QStringLiteral("Kassel"), QStringLiteral("Königsstraße 12")},
        {2, 2, 2, 102, QStringLiteral("Schmidt"), QStringLiteral("Jonas"), QStringLiteral("34119"),
         QStringLiteral("Kassel"), QStringLiteral("Friedrich-Ebert-Straße 3")},
        {3, 3, 3, 0, QStringLiteral("Wagner"), QStringLiteral("Lea"), QStringLiteral("34225"),
         QStringLiteral("Baunatal"), QStringLiteral("Am Sportplatz 7")},
        {4, 4, 4, 103, QStringLiteral("Yilmaz"), QStringLiteral("Deniz"), QStringLiteral("34131"),
         QStringLiteral("Kassel"), QStringLiteral("Wilhelmshöher Allee 88")},
    };
    for (const QVariantList &person : people)
        layer->ExecuteSQL(insert, person, QStringLiteral("Galerie"), QStringLiteral("fillSampleClub"));
    // The entries are stored under the database user who is logged in, so the login must have
    // happened before. Wagner, number 3, is left out.
    for (int id : {1, 2, 4})
        layer->ExecuteSQL(QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER) VALUES (?, ?, ?)"),
                          {id, id, root.DBUsername()}, QStringLiteral("Galerie"), QStringLiteral("fillSampleClub"));
    const auto settings = root.Einstellungen();
    // Without a settings record the club simply keeps its name; nothing is created here.
    if (settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        club->setVerein(QStringLiteral("TSV Musterstadt 1890 e.V."));
        club->Apply();
    }
}

// Anna Becker's memberships in the main club and the tennis department, with free fields, dues keys and work duty,
// and the departments, dues keys and honours of the club.
void fillSampleMemberships(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    // The values default to an empty list for statements without placeholders, such as the UPDATE
    // of the booking texts below.
    const auto run = [layer](const QString &sql, const QVariantList &values = {}) {
        layer->ExecuteSQL(sql, values, QStringLiteral("Galerie"), QStringLiteral("fillSampleMemberships"));
    };
    // In a department row ZEICHEN1, ZEICHEN2, ZAHL1 and DATUM1 hold the labels of the free fields,
    // even the last two; the values stand in the same columns of ABTEILUNGEN. For Tennis,
    // "Schlägermarke" thus goes with 'Wilson', "Mannschaft" with 'Damen 40' and "LK-Wertung" with
    // 14.
    const QString department =
        QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ZEICHEN1, ZEICHEN2, ZAHL1, DATUM1, JB, JB2, JB3, JB4, "
                       "JB5) VALUES (?, 'A', ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)");
    run(department, {9101, 1, QStringLiteral("Fußball"), QStringLiteral("Position"), QStringLiteral("Mannschaft"),
                     QStringLiteral("Rückennummer"), QStringLiteral("Spielerpass bis")});
    run(department, {9102, 2, QStringLiteral("Tennis"), QStringLiteral("Schlägermarke"), QStringLiteral("Mannschaft"),
                     QStringLiteral("LK-Wertung"), QStringLiteral("Platzreife seit")});
    run(department, {9103, 3, QStringLiteral("Turnen"), QStringLiteral("Riege"), QString(), QStringLiteral("Abzeichen"),
                     QStringLiteral("Übungsleiter seit")});
    // ABTEILUNG_NR links a key to its department by number, not by ID: 0 stands for the main club
    // and 2 for Tennis. The amount goes into JB, and the other four amount columns stay 0.
    const QString key = QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ME, ZW, ABTEILUNG_NR, JB, "
                                       "JB2, JB3, JB4, JB5) VALUES (?, 'B', ?, ?, ?, ?, 1, ?, ?, 0, 0, 0, 0)");
    run(key, {9201, 10, QStringLiteral("Grundbeitrag Erwachsene"), QStringLiteral("1"), QString(), 0, 96.0});
    run(key, {9202, 20, QStringLiteral("Tennis Jahresbeitrag"), QStringLiteral("1"), QString(), 2, 180.0});
    run(key, {9203, 21, QStringLiteral("Hallenstunden Winter"), QStringLiteral("2"), QStringLiteral("Std."), 2, 12.5});
    // The dues runs book each key under its booking text.
    run(QStringLiteral("UPDATE STAMM1 SET ZEICHEN1 = NAME WHERE ART = 'B' AND ID IN (9201, 9202, 9203)"));
    const QString catalogueEntry =
        QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME, KZSTANDARD) VALUES (?, ?, ?, ?, 0)");
    // The numbers start again at 1 within each ART, so an entry is identified by ART and NR
    // together. The plain literals become QStrings through QVariant, which reads them as UTF-8 and
    // so keeps the umlauts.
    const QVariantList catalogueEntries[] = {
        {9301, "EH", 1, "Ehrennadel in Bronze"}, {9302, "EH", 2, "Ehrennadel in Silber"},
        {9303, "EH", 3, "Ehrennadel in Gold"},   {9304, "EH", 4, "Ehrenmitglied"},
        {9311, "FU", 1, "Kassenwart"},           {9312, "FU", 2, "Übungsleiter"},
        {9313, "FU", 3, "Jugendwart"},           {9321, "ME", 1, "Ehrenamtliche Helferin"},
        {9322, "ME", 2, "Erste-Hilfe-Kurs"},
    };
    for (const QVariantList &row : catalogueEntries)
        run(catalogueEntry, row);
    // Anna Becker leads the children's gymnastics and has taken a first-aid course.
    run(QStringLiteral("INSERT INTO FUNKTIONEN (ID, ART, ADR_INR, NR_FU, DATUM1) VALUES (1, 'F', 1, 2, ?)"),
        {QDateTime(QDate(2019, 9, 1), QTime(0, 0))});
    // NR 2 refers to the "ME" entry with that number, "Erste-Hilfe-Kurs", and not to its ID 9322.
    run(QStringLiteral("INSERT INTO MERKMALE (ID, ADR_INR, NR, DATUM) VALUES (1, 1, 2, ?)"),
        {QDateTime(QDate(2023, 2, 11), QTime(0, 0))});
    // Shared by the main club membership and its basic dues key, so that both begin on the same
    // day.
    const QDateTime entry(QDate(2015, 4, 1), QTime(0, 0));
    run(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT) VALUES (1, 1, 0, 'A', ?)"),
        {entry});
    // This row has ID 2 and department number 2, which are separate things: the work duty below
    // refers to the ID, the dues keys to the number.
    run(QStringLiteral(
            "INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, ZEICHEN1, ZEICHEN2, ZAHL1, "
            "DATUM1, ARBD_SOLL, ARBD_GELDWERT) VALUES (2, 1, 2, 'A', ?, 'Wilson', 'Damen 40', 14, ?, 20, 8)"),
        {QDateTime(QDate(2018, 3, 1), QTime(0, 0)), QDateTime(QDate(2018, 5, 12), QTime(0, 0))});
    run(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM1) VALUES (1, 'B', "
                       "1, 0, 10, ?)"),
        {entry});
    // The two tennis keys differ in ZAHL2: 0.0 for the yearly key 20 and 8.0 for key 21, whose
    // unit is "Std.".
    const QString assignment = QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, "
                                              "NR_BS, DATUM1, ZAHL2) VALUES (?, 'B', 1, 2, ?, ?, ?)");
    run(assignment, {2, 20, QDateTime(QDate(2018, 3, 1), QTime(0, 0)), 0.0});
    run(assignment, {3, 21, QDateTime(QDate(2025, 10, 1), QTime(0, 0)), 8.0});
    // The 2 in the statement is the ID of the tennis membership. The two entries add up to 12.5
    // hours against the 20 in its ARBD_SOLL, so 7.5 remain open.
    const QString duty = QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN, DATUM, BESCHREIBUNG) "
                                        "VALUES (?, 2, 1, ?, ?, ?)");
    run(duty, {1, 5.0, QDateTime(QDate(2026, 4, 18), QTime(0, 0)), QStringLiteral("Frühjahrsputz Tennisanlage")});
    run(duty, {2, 7.5, QDateTime(QDate(2026, 9, 5), QTime(0, 0)), QStringLiteral("Vereinsfest Auf- und Abbau")});
}

// The department tab on Anna Becker's tennis membership, one picture per sub-page, and the catalogue window on the
// honours.
void grabMemberScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    const auto addresses = root.ADRESSEN();
    // Positions count from 1, and 0 also covers a missing address collection. In that case the
    // department pictures are skipped, but the catalogue window below is still saved.
    const qint32 position = addresses ? addresses->GetPosByValue(QStringLiteral("Becker"), QStringLiteral("NAME1")) : 0;
    if (position > 0) {
        const auto member = addresses->Item(position);
        members::record::bapiTABSTRIP_ABT tab;
        tab.resize(860, 560);
        tab.setParentObj(member->Abteilungen());
        tab.setReadOnly(false);
        // Moves to the second membership, the tennis one; the collection has to be bound before a
        // position in it can be chosen.
        tab.setPos(2);
        tab.show();
        // The names are matched to the tabs by index, so their order has to follow the order of
        // the sub-pages.
        const char *names[] = {"abteilung-abt.png", "abteilung-frei.png", "abteilung-bs.png", "abteilung-ad.png"};
        for (int index = 0; index < 4; ++index) {
            tab.tabs()->setCurrentIndex(index);
            // Lets the page that was just switched to lay itself out before it is grabbed.
            QApplication::processEvents();
            tab.grab().save(QDir(folder).filePath(QLatin1String(names[index])));
        }
    }
    members::catalogues::fStammdaten window(frame);
    window.setParentObj(root.Stammdaten());
    window.setTyp(members::catalogues::TypEhrungen);
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QStringLiteral("stammdaten.png")));
}

// The sample club opened as the program opens a club on its first start, filled and shown in its frame; the login
// is saved as login.png into a folder that is given.
fMDI *openSampleClub(const QString &folder)
{
    program::registerScreens();
    // The login and the screens of the tour open and close windows one after another; by default
    // Qt would quit the application as soon as the last visible one closed.
    QApplication::setQuitOnLastWindowClosed(false);

    // The first start: the sample user becomes the club's first administrator.
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    // Takes the place of the user at the login and leaves other forms untouched. It keeps a
    // reference to the folder parameter, so it must be removed before this function returns.
    platform::setFormHandler([&folder](QDialog &form) {
        auto *dialog = qobject_cast<fLogin *>(&form);
        if (!dialog)
            return;
        dialog->txtName()->setText(login);
        dialog->txtPasswort()->setText(password);
        // The first administrator sets a new password, so the repeat box gets the same text.
        dialog->txtPasswortWiederholen()->setText(password);
        if (!folder.isEmpty()) {
            dialog->show();
            QApplication::processEvents();
            dialog->grab().save(QDir(folder).filePath(QStringLiteral("login.png")));
        }
        // Runs the OK button's own handler, so the login takes the same path as a click by a user.
        dialog->cmdOK_Click();
    });
    clsDatenbank *club = kalvera::Main(QString());
    // Both handlers serve the start only; if they stayed, later message boxes would be answered
    // yes and the form handler would refer to a folder that may be gone.
    platform::setFormHandler(nullptr);
    platform::setMessageBoxHandler(nullptr);
    fMDI *frame = shell::CurrentFrame();
    if (!club || !frame || !club->Application())
        return nullptr;

    // The addresses come first, because the memberships are attached to address number 1.
    fillSampleClub(*club->Application());
    fillSampleMemberships(*club->Application());
    fillSampleAddresses(*club->Application());
    // Binding and reloading follow the filling, so that the start page shows the inserted rows.
    frame->setParentObj(club->Application());
    frame->Reload();
    QApplication::processEvents();
    return frame;
}

} // namespace

namespace gallery {

bool saveScreens(const QString &folder)
{
    QDir().mkpath(folder);
    // Removes the sample club's folders when it goes out of scope, on the early returns as well.
    QTemporaryDir place;
    if (!place.isValid() || !prepareProgramFolder(place))
        return false;
    fMDI *frame = openSampleClub(folder);
    // A null frame leads to a null club, so the one check below covers both failures.
    clsDatenbank *club = frame ? frame->Datenbank() : nullptr;
    if (!club || !club->Application())
        return false;
    // Taken before any other screen has opened or changed data, so it shows the club as
    // openSampleClub filled it.
    frame->grab().save(QDir(folder).filePath(QStringLiteral("frame.png")));
    {
        const auto settings = club->Application()->Einstellungen();
        fEinstellungen dialog(frame);
        // The dialog is opened even without a settings record and then gets a null object.
        dialog.setParentObj(settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("einstellungen.png")));
    }
    // The calls from here on work on the same club one after another, so data that one of them
    // stores, such as the selection and list from saveSelectionScreens, is there for those that
    // follow.
    grabMemberScreens(*club->Application(), frame, folder);
    saveRecordScreens(*club->Application(), frame, folder);
    saveSelectionScreens(*club->Application(), frame, folder);
    saveAddressScreens(*club->Application(), frame, folder);
    saveCatalogueScreens(*club->Application(), frame, folder);
    saveBulkScreens(*club->Application(), *club->Drucker(), frame, folder);
    saveManualPaymentScreens(*club->Application(), *club->Drucker(), frame, folder);
    saveDuesRunScreens(*club->Application(), frame, folder);
    saveCollectionScreens(*club->Application(), frame, folder);
    saveInvoiceScreens(*club->Application(), frame, folder);
    saveAccountScreens(*club->Application(), frame, folder);
    saveDonationCashScreens(*club->Application(), frame, folder);
    saveAccountingWindowScreens(*club, frame, folder);
    // Without the accounting application these three groups of pictures are left out and the tour
    // goes on.
    if (clsFIBUApplication *accounting = club->ApplicationFIBU()) {
        saveChartScreens(*accounting, frame, folder);
        saveRubricScreens(*accounting, frame, folder);
        saveBatchScreens(*accounting, frame, folder);
    }
    saveAccountingMasterDataScreens(frame, folder);
    saveBookingEntryScreens(*club, *frame, folder);
    saveDialogScreens(*club->Application(), *club->Drucker(), frame, folder);
    saveAccountingReportScreens(*club, frame, folder);
    saveAssetScreens(frame, folder);
    saveBackupScreens(*club, frame, folder);
    saveTextEditorScreens(frame, folder);
    saveExchangeScreens(frame, folder);
    saveTextCommandScreens(frame, folder);
    saveTextScreens(*club, frame, folder);
    saveTextEditorProgramScreens(*club->Application(), frame, folder);
    saveDonationReceiptScreens(*club->Application(), frame, folder);
    saveTiledScreens(*club->Application(), *frame, folder);
    // The frame goes first, then the application, and the temporary folder with the database last,
    // when place is destroyed on return.
    delete frame;
    kalvera::releaseAppTavoro();
    return true;
}

// The place must outlive the returned frame, because the club's data folder lies in it. The empty
// folder name passed on means that no login picture is saved.
fMDI *openSampleFrame(const QTemporaryDir &place)
{
    return place.isValid() && prepareProgramFolder(place) ? openSampleClub(QString()) : nullptr;
}

int showScreens()
{
    // Lives until the event loop below has ended, so the club's files stay available while the
    // frame is in use.
    QTemporaryDir place;
    if (!place.isValid() || !prepareProgramFolder(place))
        return 1;
    // The frame is not kept here, since it is only tested for null. A failed setup ends with 1,
    // otherwise the result is the exit code of the event loop.
    if (!openSampleClub(QString()))
        return 1;
    return QApplication::exec();
}

} // namespace gallery
