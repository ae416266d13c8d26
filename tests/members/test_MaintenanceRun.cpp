// The maintenance run (re-save of addresses, marking of settled dues bookings) and the list of members with
// unprocessed bookings, built in a spooler on the PDF printer and inspected instead of previewed.

#include "UsersClubFixture.h"

#include "members/MV_fAufgaben.h"
#include "members/MV_fProgressbar.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "spooler/ui/fDruckvorschau.h"
#include "tavoro/dues/BookingMarks.h"
#include "TimeBounds.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

namespace {

// Builds small sets of addresses and bookings, runs the marking function or one of the
// self-running windows on them, and reads the tables back. Each test inserts its own rows through
// address() and booking(); processed() and nachVorname() then show what the run changed.
class MaintenanceRun : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // Forms passed to the script are only noted by name, so a test can also check that none
        // was opened.
        formScript = [this](QDialog &form) { shownForms.append(form.objectName()); };
    }

    // The id serves as both ID and ADR_INR. NACH_VORNAME starts with a stale text, so a re-save
    // shows up as "Berger, Bernd" in its place and an address left alone keeps "veraltet".
    void address(int id, double mitglNr, const QString &vorname, const QString &name1, bool ehemalig = false,
                 double offen = 0)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, ANREDE, VORNAME, NAME1, STRASSE, LAND, "
                               "PLZ, ORT, GEBTAG, KZEHEMALIG, ZAHLART, OFFEN, NACH_VORNAME, LAENDERUNG) VALUES (?, ?, "
                               "?, 'Frau', ?, ?, 'Lindenweg 3', 'D', '12345', 'Musterstadt', ?, ?, 'RE', ?, "
                               "'veraltet', ?)"),
                {id, id, mitglNr, vorname, name1, conv::dateTime(QDate(1980, 5, 24)), ehemalig, offen,
                 conv::dateTime(QDate(2026, 1, 2))});
    }

    // Bookings start out unprocessed unless the last argument says otherwise. The member number is
    // passed separately and has to match the address by hand.
    void booking(int id, int adrInr, double mitglNr, const QString &art, int bsNr, double soll, double haben,
                 bool verarbeitet = false)
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BS_NR, SOLL, HABEN, "
                               "BJOKZVERARBEITET, BUCH_DAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, adrInr, mitglNr, art, bsNr, soll, haben, verarbeitet, conv::dateTime(QDate(2026, 3, 1))});
    }

    // The IDs of the processed bookings.
    QList<int> processed()
    {
        QList<int> ids;
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT ID FROM BJOURNAL WHERE BJOKZVERARBEITET <> 0 ORDER BY ID"),
                               QVariantList{}, QStringLiteral("Test"), QStringLiteral("processed"));
        // A null recordset gives an empty list. The rows come sorted by ID, so tests can compare
        // the list directly.
        for (; rows && !rows->Eof(); rows->MoveNext())
            ids.append(rows->Value(0).toInt());
        return ids;
    }

    QString nachVorname(int adrInr)
    {
        return scalar(QStringLiteral("SELECT NACH_VORNAME FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr}).toString();
    }

    QStringList shownForms;
};

TEST_F(MaintenanceRun, MarksOnlyDuesKeysThatBalanceToTheCent)
{
    address(1, 1, QStringLiteral("Anna"), QStringLiteral("Albers"));
    booking(1, 1, 1, QStringLiteral("1"), 5, 10.00, 0);
    booking(2, 1, 1, QStringLiteral("1"), 5, 0, 10.00);
    // Key 6 is one cent short, 10.00 against 9.99, so both of its rows stay open, while key 5
    // above balances and is marked.
    booking(3, 1, 1, QStringLiteral("1"), 6, 10.00, 0);
    booking(4, 1, 1, QStringLiteral("1"), 6, 0, 9.99);
    // Debit and credit are equal here too, but BS_NR is 0, and such a booking is not marked even
    // though it balances.
    booking(5, 1, 1, QStringLiteral("1"), 0, 10.00, 10.00);
    // 0.1 + 0.2 is not 0.3 in floating point; in cents it is.
    booking(6, 1, 1, QStringLiteral("1"), 7, 0.3, 0);
    booking(7, 1, 1, QStringLiteral("1"), 7, 0, 0.1);
    booking(8, 1, 1, QStringLiteral("1"), 7, 0, 0.2);
    // Other kinds and other addresses stay as they are.
    booking(9, 1, 1, QStringLiteral("3"), 5, 4, 4);
    booking(10, 2, 2, QStringLiteral("1"), 5, 4, 4);

    members::VerarbeiteteBuchungenKennzeichnen(application.get(), 1);
    EXPECT_EQ(processed(), (QList<int>{1, 2, 6, 7, 8}));
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // Marked rows are no longer read: a later debit on a marked key stands alone and stays open.
    booking(11, 1, 1, QStringLiteral("1"), 5, 3, 0);
    members::VerarbeiteteBuchungenKennzeichnen(application.get(), 1);
    EXPECT_EQ(processed(), (QList<int>{1, 2, 6, 7, 8}));
}

TEST_F(MaintenanceRun, ResaveRewritesDerivedColumnsOfAllAddresses)
{
    address(1, 1, QStringLiteral("Anna"), QStringLiteral("Albers"));
    address(2, 2, QStringLiteral("Bernd"), QStringLiteral("Berger"));
    // This booking would be marked if the marking ran; without it the check for an empty list at
    // the end would prove nothing.
    booking(1, 1, 1, QStringLiteral("1"), 5, 10, 10);

    // The constructor already starts the timer. The test calls Run itself and need not wait for
    // the first tick after 1000 ms.
    MV_fAufgaben form(application.get());
    EXPECT_TRUE(form.Timer()->isActive());
    EXPECT_EQ(form.Timer()->interval(), 1000);
    // Narrows the re-save to address 2, so address 1 serves as the control that must keep its
    // stale text.
    form.BasisSQL = QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 2");
    // The first argument chooses the re-save and the second the marking. A -1 counts as chosen and
    // is read back as 1.
    form.Aufgaben(-1, 0);
    EXPECT_EQ(form.ueAdresse(), 1);
    form.Run();

    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(nachVorname(1), QStringLiteral("veraltet")) << "outside the chosen statement";
    EXPECT_EQ(nachVorname(2), QStringLiteral("Berger, Bernd"));
    // The run uses up the statement and leaves it empty.
    EXPECT_TRUE(form.BasisSQL.isEmpty());
    EXPECT_EQ(form.lblAufgabe()->text(), QStringLiteral("Aufgabe 1 von 1"));
    EXPECT_EQ(form.lblBeschreibung()->text(), QStringLiteral("Adressen aktualisieren"));
    // The total counts the addresses of the chosen statement, not the two in the table.
    EXPECT_EQ(form.lblSystem()->text(), QStringLiteral("Adresse 1 von 1"));
    EXPECT_TRUE(processed().isEmpty()) << "the marking was not chosen";
    EXPECT_FALSE(form.Timer()->isActive());
}

TEST_F(MaintenanceRun, BothTasksRunOneAfterTheOther)
{
    address(1, 1, QStringLiteral("Anna"), QStringLiteral("Albers"));
    address(2, 2, QStringLiteral("Bernd"), QStringLiteral("Berger"));
    booking(1, 2, 2, QStringLiteral("1"), 5, 10, 10);

    // Without a call to Aufgaben both tasks are chosen.
    MV_fAufgaben form(application.get());
    form.Run();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(nachVorname(1), QStringLiteral("Albers, Anna"));
    EXPECT_EQ(nachVorname(2), QStringLiteral("Berger, Bernd"));
    EXPECT_EQ(processed(), QList<int>{1});
    // The labels keep their last state after the run, so what is checked here is the end of the
    // second task.
    EXPECT_EQ(form.lblAufgabe()->text(), QStringLiteral("Aufgabe 2 von 2"));
    EXPECT_EQ(form.lblBeschreibung()->text(), QStringLiteral("Verarbeitete Buchungen kennzeichnen"));
    EXPECT_EQ(form.ProgressBar_Alle()->value(), 2);
    EXPECT_EQ(form.lblSystem()->text(), QStringLiteral("Adresse 2 von 2"));
}

TEST_F(MaintenanceRun, MarkingAloneLeavesAddressesAlone)
{
    address(1, 1, QStringLiteral("Anna"), QStringLiteral("Albers"));
    booking(1, 1, 1, QStringLiteral("1"), 5, 10, 10);
    MV_fAufgaben form(application.get());
    form.Aufgaben(0, 1);
    form.Run();
    EXPECT_EQ(nachVorname(1), QStringLiteral("veraltet"));
    EXPECT_EQ(processed(), QList<int>{1});
    // Tasks are numbered among the chosen ones: the marking alone is 1 of 1, not 2 of 2.
    EXPECT_EQ(form.lblAufgabe()->text(), QStringLiteral("Aufgabe 1 von 1"));
}

// Both self-running windows: each starts its timer at once, refuses to be closed while it works and closes itself
// after; a second tick runs nothing again.
TEST_F(MaintenanceRun, WindowCannotBeClosedWhileItWorksAndClosesItselfAfter)
{
    // Declared before the window that is given its address, so it is destroyed after that window.
    clsDruckspooler spooler;
    MV_fAufgaben maintenance(application.get());
    // With neither task chosen Run has no rows to work on, and only the behaviour of the window is
    // tested.
    maintenance.Aufgaben(0, 0);
    MV_fProgressbar progress(application.get(), &spooler);
    // The casts give both pointers the common base type, without which the braced list would have
    // no single element type.
    for (members::SelfRunningDialog *form : {static_cast<members::SelfRunningDialog *>(&maintenance),
                                             static_cast<members::SelfRunningDialog *>(&progress)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_TRUE(form->Timer()->isActive());
        EXPECT_EQ(form->Timer()->interval(), 1000);
        form->show();
        // Both ways out are tried before the run, close() and reject(), and the window has to stay
        // visible after each.
        EXPECT_FALSE(form->close());
        form->reject();
        EXPECT_TRUE(form->isVisible());
        form->Run();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->Timer()->isActive());
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
        // Rejected is set as a probe: a second run that did its work again would end with Accepted
        // and overwrite it.
        form->setResult(QDialog::Rejected);
        form->Run();
        EXPECT_EQ(form->result(), int(QDialog::Rejected)) << "ran once";
    }
}

TEST_F(MaintenanceRun, TheFirstTickRunsTheWork)
{
    address(1, 1, QStringLiteral("Anna"), QStringLiteral("Albers"));
    booking(1, 1, 1, QStringLiteral("1"), 5, 10, 10);
    MV_fAufgaben form(application.get());
    form.Aufgaben(0, 1);
    // Replaces the 1000 ms of the constructor, so the tick comes as soon as events are processed.
    // Here the timer starts the work, not a direct call to Run.
    form.Timer()->setInterval(0);
    form.Timer()->start();
    form.show();
    // Processes events until the window has closed or the time is up. The window closes after its
    // work, so the bookings can be read next.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), testtime::bound(5000));
    EXPECT_EQ(processed(), QList<int>{1});
}

// Adds a spooler and replaces the handlers for printer choice and forms, so the list can be built
// and its document read without a window waiting for input.
class UnprocessedList : public MaintenanceRun
{
protected:
    void SetUp() override
    {
        MaintenanceRun::SetUp();
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        // Errors of the spooler land in the same list as the others, so one check of errors covers
        // both.
        spooler.setErrors(&errors);
        // The club name is printed in the header, where the first test looks for it.
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'TSV Musterstadt'"));
        // Setting a handler returns the one before it, which is kept for TearDown. The empty one
        // lets the printer choice pass without asking.
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        // The preview opens as a modal form: counted, never shown.
        previousForm = platform::setFormHandler([this](QDialog &form) {
            if (qobject_cast<fDruckvorschau *>(&form))
                ++previews;
        });
    }

    void TearDown() override
    {
        // The form handler holds a pointer to this fixture, so it must be replaced before the
        // fixture is gone.
        platform::setFormHandler(std::move(previousForm));
        spooler::setPrinterChoiceHandler(std::move(previousChoice));
        MaintenanceRun::TearDown();
    }

    // The texts of a list of lines; rules as "----".
    static QStringList texts(const std::shared_ptr<clsInhalte> &inhalte)
    {
        QStringList result;
        for (const auto &element : inhalte->items()) {
            // Whatever is not a text line is taken for a rule, which keeps its place among the
            // texts visible.
            if (const auto *zeile = dynamic_cast<const clsTextzeile *>(element.get()))
                result.append(zeile->Text());
            else
                result.append(QStringLiteral("----"));
        }
        return result;
    }

    QStringList body()
    {
        QStringList result;
        const auto dokument = spooler.Dokumente()->Item(1);
        // Pages count from 1 up to and including Count(). Their texts are joined into one list, so
        // a test need not know where a page breaks; the header is kept apart from them.
        for (qint32 i = 1; i <= dokument->Seiten()->Count(); ++i)
            result += texts(dokument->Seiten()->Item(i)->Inhalte());
        return result;
    }

    // The list built and previewed; the hourglass shows while it is built, and again while the preview's window
    // fills, and is gone when the preview shows.
    void runList()
    {
        std::vector<std::pair<bool, int>> pointer; // each change, with the previews shown before it
        platform::setWaitPointer([this, &pointer](bool hourglass) { pointer.emplace_back(hourglass, previews); });
        MV_fProgressbar form(application.get(), &spooler);
        form.setAusdruck(MV_fProgressbar::NichtVerarbeiteteBuchungen);
        form.Run();
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        // The hourglass goes on and off twice, each time with 0 previews counted, so both changes
        // back come before the preview opens.
        EXPECT_EQ(pointer, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}, {true, 0}, {false, 0}}));
    }

    clsDruckspooler spooler;
    int previews = 0;
    platform::FormHandler previousForm;
    spooler::PrinterChoiceHandler previousChoice;
};

TEST_F(UnprocessedList, ListsCurrentMembersWithUnprocessedBookings)
{
    address(1, 7, QStringLiteral("Anna"), QStringLiteral("Albers"), false, 12.5);
    address(2, 8, QString(), QStringLiteral("Berger"), false, 3);
    // Clausen has one processed booking and one of kind 2, Dahl is marked as a former member.
    // Neither may appear in the list.
    address(3, 9, QStringLiteral("Carl"), QStringLiteral("Clausen"), false, 0);
    address(4, 10, QStringLiteral("Dora"), QStringLiteral("Dahl"), true, 0);
    booking(1, 1, 7, QStringLiteral("1"), 5, 10, 0);
    booking(2, 1, 7, QStringLiteral("3"), 0, 2.5, 0);
    // An unprocessed booking of kind 2 is not counted: Albers has three open bookings, but the
    // list shows 2.
    booking(3, 1, 7, QStringLiteral("2"), 0, 0, 5);
    booking(4, 2, 8, QStringLiteral("4"), 0, 3, 0);
    booking(5, 3, 9, QStringLiteral("1"), 5, 10, 10, true);
    booking(6, 3, 9, QStringLiteral("2"), 0, 0, 1);
    booking(7, 4, 10, QStringLiteral("1"), 5, 10, 0);

    runList();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(previews, 1);

    const auto dokument = spooler.Dokumente()->Item(1);
    EXPECT_EQ(dokument->Name(), QStringLiteral("Nicht verarbeitete Buchungen"));
    EXPECT_FLOAT_EQ(dokument->RandLinks(), 2.0f);
    EXPECT_FLOAT_EQ(dokument->RandRechts(), 1.5f);
    const QStringList header = texts(dokument->Header());
    // The header holds [PAGE] as a placeholder, not yet replaced by a number.
    EXPECT_EQ(header.mid(0, 6), (QStringList{"Nicht verarbeitete Buchungen", "gedruckt:", "13.12.2026",
                                             "TSV Musterstadt", "Seite:", "[PAGE]"}));
    EXPECT_TRUE(header.contains(QStringLiteral("----")));
    EXPECT_TRUE(header.contains(QStringLiteral("Anzahl Buchungen")));

    // Each member takes five texts: member number, name, number of bookings, amount and ZAHLART.
    // Berger has no first name and is printed without a comma. The last line counts the members
    // listed, not their bookings.
    EXPECT_EQ(body(), (QStringList{" ", "7", "Albers, Anna", "2", "12,50", "RE", "8", "Berger", "1", "3,00", "RE", "",
                                   "Anzahl Kontakte...........: 2"}));
}

TEST_F(UnprocessedList, WithoutUnprocessedBookingsOnlyTheHeaderIsPreviewed)
{
    address(1, 7, QStringLiteral("Anna"), QStringLiteral("Albers"));
    // The only booking is already processed, so no member qualifies.
    booking(1, 1, 7, QStringLiteral("1"), 5, 10, 10, true);

    runList();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(previews, 1);
    // The blank first line is there even without members, but the closing count is left out.
    EXPECT_EQ(body(), QStringList{" "});
    EXPECT_GT(spooler.Dokumente()->Item(1)->Header()->Count(), 10);
}

TEST_F(UnprocessedList, OtherPrintoutsBuildNothingAndCancelIsOnlyNoted)
{
    MV_fProgressbar form(application.get(), &spooler);
    EXPECT_FALSE(form.Cancel());
    // The click only sets the flag: the window still refuses to close until Run has finished.
    form.cmdAbbrechen()->click();
    EXPECT_TRUE(form.Cancel());
    form.show();
    EXPECT_FALSE(form.close());
    // A number other than the one for unprocessed bookings: Run still closes the window, but adds
    // no document and opens no preview.
    form.setAusdruck(1);
    form.Run();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
    EXPECT_TRUE(shownForms.isEmpty());
    EXPECT_EQ(previews, 0);
}

} // namespace
