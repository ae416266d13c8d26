/*
 * Fills the sample club with richer data by SQL and then drives one member record window through
 * its pages, saving a picture of each. The data goes in before the address list is opened, so the
 * window reads the enriched records. One address is changed and saved to give the history
 * something to show; another is only put into edit mode for a picture and then cancelled. The
 * history and duplicate check windows open on top of the record window, which is hidden last.
 */
#include "RecordScreens.h"

#include "AddressScreens.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "members/record/fDoppelpruefung.h"
#include "members/record/fHistory.h"
#include "members/record/fHistoryGesamt.h"
#include "members/record/fPerson.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace {

// What a club's office holds of its members beyond the address list: salutations, birthdays, bank data,
// communication entries, further memberships and a family.
void enrichSampleClub(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    const auto run = [layer](const QString &sql, const QVariantList &values = {}) {
        layer->ExecuteSQL(sql, values, QStringLiteral("Galerie"), QStringLiteral("enrichSampleClub"));
    };
    // The three placeholders are bound in order to GEBTAG, ANGELEGT and LAST_EDIT. Addresses are
    // updated by ID here, whereas the memberships and communication entries below attach to them
    // by ADR_INR.
    run(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Frau', TITEL = 'Dr.', GEBTAG = ?, LAND = 'D', ZAHLART = 'LS', "
                       "BLZ = '52050353', KONTO_NR = '1234567890', BANKNAME = 'Kasseler Sparkasse', ZEITUNG = 'J', "
                       "FAM_NR = 12, GESCHLECHT = 'W', BERUF = 'Ärztin', BR_ANREDE = 'Sehr geehrte Frau Dr. Becker,', "
                       "BEMERKUNG = 'Übungsleiterin Kinderturnen seit 2019.', ANGELEGT = ?, LAST_EDIT = ?, "
                       "ARBD_JN = 'N', ZUS_DAT_UE = 'J' WHERE ID = 1"),
        {conv::dateTime(QDate(1984, 3, 17)), QDateTime(QDate(2019, 4, 2), QTime(9, 14, 3)),
         QDateTime(QDate(2026, 11, 28), QTime(17, 42, 51))});
    // FAM_NR 12 is the same number as in the first address, which makes the two one family;
    // address 4 joins it in the last statement.
    run(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Herr', GEBTAG = ?, LAND = 'D', ZAHLART = 'RE', ZEITUNG = 'N', "
                       "FAM_NR = 12, GESCHLECHT = 'M', BERUF = 'Elektriker' WHERE ID = 2"),
        {conv::dateTime(QDate(1981, 9, 5))});
    run(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Frau', LAND = 'D', ZAHLART = 'RE' WHERE ID = 3"));
    run(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Herr', GEBTAG = ?, LAND = 'D', ZAHLART = 'LS', "
                       "BLZ = '52050353', KONTO_NR = '9876543210', BANKNAME = 'Kasseler Sparkasse' WHERE ID = 4"),
        {conv::dateTime(QDate(2009, 6, 21))});
    // The departments and Anna's main-club and tennis memberships come with the sample club; a second row of the
    // same membership would charge each of her dues keys twice.
    const QVariantList memberships[] = {{9203, 1, 3, QDate(2022, 3, 1), "P"},
                                        {9204, 2, 0, QDate(2015, 1, 1), "A"},
                                        {9205, 2, 1, QDate(2015, 1, 1), "A"},
                                        {9206, 4, 0, QDate(2021, 8, 1), "A"},
                                        {9207, 4, 1, QDate(2021, 8, 1), "A"}};
    // The rows are unpacked instead of being bound whole, because the entry date is kept as a
    // plain date and has to become a date with time first. The communication rows below hold no
    // date and are passed as they stand.
    for (const QVariantList &row : memberships)
        run(QStringLiteral(
                "INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AKTIV) VALUES (?, ?, ?, ?, ?)"),
            {row[0], row[1], row[2], conv::dateTime(row[3].toDate()), row[4]});
    // The third value, NR, tells the kind of entry: 1 and 2 carry phone numbers here, 5 a mail
    // address and 8 a web address.
    const QVariantList entries[] = {{9301, 1, 1, "0561 7394412"},
                                    {9302, 1, 5, "anna.becker@example.de"},
                                    {9303, 1, 8, "www.tsv-musterstadt.de"},
                                    {9304, 2, 2, "0561 220718"}};
    for (const QVariantList &row : entries)
        run(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (?, ?, ?, ?)"), row);
    run(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, DATUM1) VALUES (9401, 1, 1, ?)"),
        {conv::dateTime(QDate(2024, 5, 1))});
    // Deniz's dues are paid by his father Jonas.
    run(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = 2, FAM_NR = 12 WHERE ID = 4"));
}

// Expects a window that is already shown and leaves it open, so that a series of pages can be
// taken without reopening it. The events must run after the page switch, otherwise the grab could
// catch the new page before it is laid out.
void grabTab(fPerson &window, int tab, const QString &file)
{
    window.tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    window.grab().save(file);
}

} // namespace

void saveRecordScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    enrichSampleClub(root);
    const QDir target(folder);
    auto list = std::make_shared<clsADRESSEN>();
    list->setParent(&root);
    // Sorted by name, so an address's place in the list is not its number. That is why positions
    // are looked up with positionOfAddress rather than written down.
    list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    fPerson window(frame);
    window.setParentObj(list);
    window.setButtonsDisabled(true);
    // Anna Becker, whose record the sample club fills.
    window.setPos(positionOfAddress(*list, 1));
    window.show();
    QApplication::processEvents();
    // A change of the remarks' owner, saved, so that the history has rows to show.
    window.XX_Aendern();
    // The field is found by its object name and used without a check, so renaming the control in
    // the form would leave a null pointer here.
    window.findChild<basisTextbox *>(QStringLiteral("txtName2"))->setText(QStringLiteral("geb. Krause"));
    window.XX_Speichern();
    grabTab(window, fPerson::TabGes, target.filePath(QStringLiteral("mitgliederstamm_uebersicht.png")));
    grabTab(window, fPerson::TabAdr1, target.filePath(QStringLiteral("mitgliederstamm_adresse1.png")));
    grabTab(window, fPerson::TabAdr2, target.filePath(QStringLiteral("mitgliederstamm_adresse2.png")));
    grabTab(window, fPerson::TabMitgl, target.filePath(QStringLiteral("mitgliederstamm_mitgliedschaft.png")));
    grabTab(window, fPerson::TabZahl, target.filePath(QStringLiteral("mitgliederstamm_zahlung.png")));
    // The son, paid for by his father: the payment page stays locked.
    window.setPos(positionOfAddress(*list, 4));
    grabTab(window, fPerson::TabMitgl, target.filePath(QStringLiteral("mitgliederstamm_zahler.png")));
    // Goes into edit mode by the button, as a user would, so the next picture shows the page while
    // editing.
    window.findChild<QPushButton *>(QStringLiteral("cmdAendern"))->click();
    grabTab(window, fPerson::TabAdr1, target.filePath(QStringLiteral("mitgliederstamm_bearbeiten.png")));
    // Ends the edit mode without saving, so address 4 keeps its data and the windows below open
    // over a record at rest.
    window.XX_Abbrechen();
    {
        fHistory history(&window);
        // The record window now stands on address 4, so the history is fetched from the list entry
        // of address 1, whose change was saved above.
        history.setParentObj(list->Item(positionOfAddress(*list, 1))->History());
        // The title is a fixed text and has to be changed along with the address chosen above.
        history.setWindowTitle(QStringLiteral("Änderungprotokoll für Anna Becker [101]"));
        history.show();
        QApplication::processEvents();
        history.grab().save(target.filePath(QStringLiteral("mitgliederstamm_historie.png")));
    }
    {
        // The names are only typed in; no search is started here, so the picture shows the window
        // as it stands after the entry.
        fDoppelpruefung check(&window);
        check.findChild<basisTextbox *>(QStringLiteral("txtVorname"))->setText(QStringLiteral("Max"));
        check.findChild<basisTextbox *>(QStringLiteral("txtNachname"))->setText(QStringLiteral("Mustermann"));
        check.show();
        QApplication::processEvents();
        check.grab().save(target.filePath(QStringLiteral("doppelpruefung.png")));
    }
    {
        fHistoryGesamt overall(&root, nullptr, &window);
        overall.show();
        QApplication::processEvents();
        overall.grab().save(target.filePath(QStringLiteral("gesamthistorie.png")));
    }
    window.hide();
}
