// The dunning run screens on a small club: a run started from the list raises the levels of the overdue invoices
// and books their fees; a cancelled or refused run leaves nothing behind; the run lists open one another and the
// collection runs' results window shows a dunning run's lines.

#include "CollectionRunFixture.h"
#include "SqliteShell.h"
#include "UserInput.h"
#include "WithOtherUser.h"
#include "WithScriptedDialogs.h"

#include "accounts/sheet/fKontoblatt.h"
#include "controls/basisCheckbox.h"
#include "controls/fAuswahl.h"
#include "runs/invoices/fNeueRechnung.h"
#include "runs/invoices/fRechnungen.h"
#include "tavoro/members/clsADRESSEN.h"

#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "platform/clsError.h"
#include "platform/DataGrid.h"
#include "runs/collection/bapiBEITRAGSEINZUGERGEBNIS.h"
#include "runs/collection/CollectionScreens.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "runs/dunning/bapiMahnlaeufe.h"
#include "runs/dunning/DunningResults.h"
#include "runs/dunning/fMahnlaeufe.h"
#include "runs/dunning/fMahnlauf.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>

using namespace runs::dunning;

namespace {

// Runs the dunning dialogs against two unpaid invoices while a script plays the user. The window
// that would show a run's results is replaced by a lambda that notes the run's ID, so a test can
// tell whether results were asked for and for which run.
class DunningScreens : public WithScriptedDialogs<CollectionRunFixture>
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the addresses, keys and invoices below are written
        // through its helpers.
        WithScriptedDialogs::SetUp();
        // Two payers with one unpaid invoice each: one overdue for its first notice, one for its second.
        const struct
        {
            // ageDays dates the invoice back from platform::today(), and level is the dunning
            // level already stored on it. Payer 1 therefore starts at level 0 with an invoice 20
            // days old, payer 2 at level 1 with one 40 days old.
            qint32 payer, ageDays, level;
        } invoices[] = {{1, 20, 0}, {2, 40, 1}};
        // The payer's number also serves as the ID of the invoice and of its single position, so
        // the tests can address invoice 1 or 2 directly. Both invoices carry GRUPPIERUNG 1, which
        // the test of the invoice date picker relies on.
        for (const auto &i : invoices) {
            addAddress(i.payer, QStringLiteral("Vorname"), QStringLiteral("Zahler %1").arg(i.payer), 0,
                       QStringLiteral("RE"));
            addKeyOf(i.payer, 1, 10);
            execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) "
                                   "VALUES (?, ?, ?, FALSE, ?, 1)"),
                    {i.payer, i.payer, conv::dateTime(platform::today().addDays(-i.ageDays)), i.level});
            execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES "
                                   "(?, ?, 1, 10, 30, 'Beitrag')"),
                    {i.payer, i.payer});
        }
        // The setter hands back the opener it replaces, which is kept for TearDown. The lambda
        // captures this fixture, so it must not stay registered once the test is over.
        previousResults = setResultsOpener([this](const auto &run, QWidget *) { resultsShownFor = run->ID(); });
    }

    void TearDown() override
    {
        // Put back before the base fixture is taken down, so that no opener pointing into this
        // object outlives it.
        setResultsOpener(previousResults);
        WithScriptedDialogs::TearDown();
    }

    std::shared_ptr<clsBEITRAGSEINZUEGE> dunningRuns() { return application->Beitragseinzug()->Mahnlaeufe(); }

    // Stays 0 until the replaced opener is called, so tests that expect no results compare it with
    // 0.
    qint32 resultsShownFor = 0;
    ResultsOpener previousResults;
};

TEST_F(DunningScreens, ARunFromTheListRaisesTheLevelsAndBooksTheFees)
{
    fMahnlaeufe list;
    list.setParentObj(dunningRuns());
    // The script is called for the forms the click below brings up and acts as the user. The cast
    // lets it pass over forms other than the dunning dialog. Printing has to be disabled here,
    // because the run has not been executed yet.
    formScript = [](QDialog &form) {
        if (auto *dialog = qobject_cast<fMahnlauf *>(&form)) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Neuer Mahnlauf"));
            EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("cmdDrucken"))->isEnabled());
            click(*dialog, "cmdSpeichern");
        }
    };
    click(list, "cmdNeuerBeitragseinzug");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Each invoice moves up by exactly one level: 0 becomes 1 for the first and 1 becomes 2 for
    // the second.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID = 2")).toInt(), 2);
    // The run's fee bookings are picked out by -1 in ID_LASTSCHRIFTENPOS. 2.5 has an exact binary
    // form, so comparing the doubles for equality is sound.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SOLL) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = -1")).toDouble(), 2.5);
    ASSERT_EQ(dunningRuns()->CountAll(), 1);
    const auto run = dunningRuns()->Item(1);
    // An unchanged status shows that the run object has no unsaved edits left after it was
    // executed.
    EXPECT_EQ(run->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(resultsShownFor, run->ID());
    // The list shows the stored run once control is back in the event loop: who executed it and when; its fees
    // carry the day.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.list()->Grid()->RowCount(), 1);
    EXPECT_EQ(list.list()->CurrentColIndex(), 1) << "the run made is marked, for \"Drucken\"";
    // MAHNBETRAG is the amount entered for the run and not the sum of its fees: it reads 0,00
    // although a fee of 2,50 was booked.
    EXPECT_EQ(list.list()->Grid()->CellText(1, QStringLiteral("MAHNBETRAG")), QString::fromUtf8("0,00 €"));
    EXPECT_EQ(list.list()->Grid()->CellText(1, QStringLiteral("AUSGEFUEHRTUSER")), QStringLiteral("admin"));
    EXPECT_EQ(list.list()->Grid()->CellText(1, QStringLiteral("DATUM_ZEIT")), QStringLiteral("13.12.2026 10:30"));
    // The first level's fee of 0,00 is booked nowhere; the second's 2,50 is.
    EXPECT_EQ(sqliteshell::rows(databasePath, QStringLiteral("SELECT BUCH_TEXT || '|' || SOLL FROM BJOURNAL WHERE "
                                                             "ID_LASTSCHRIFTENPOS = -1 ORDER BY ID")),
              QStringList{QStringLiteral("Mahnung #2 vom 13.12.2026|2.5")});

    // Opened again, the run is read-only.
    formScript = [](QDialog &form) {
        // The script has to be replaced before the run is opened again, as the earlier one expects
        // the title of a new run and would click the save button, which is now disabled.
        if (auto *dialog = qobject_cast<fMahnlauf *>(&form)) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Mahnlauf"));
            EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->isEnabled());
            click(*dialog, "cmdAbbrechen");
        }
    };
    click(list, "cmdDetails");
    // Looking at a stored run must not add another one.
    EXPECT_EQ(dunningRuns()->CountAll(), 1);
}

TEST_F(DunningScreens, RefusedOrCancelledRunsLeaveNothingBehind)
{
    fMahnlaeufe list;
    list.setParentObj(dunningRuns());
    const struct
    {
        // Each refused case spoils one field and keeps the other valid, so the expected message
        // can only come from that field. An empty message stands for a case in which nothing may
        // be shown.
        const char *what;
        QString amount;
        QString date;
        const char *button;
        QString message;
    } cases[] = {
        {"negative amount", QStringLiteral("-5,00"), QStringLiteral("01.01.2030"), "cmdSpeichern",
         QString::fromUtf8("Bitte geben Sie einen gültigen Mahnbetrag ein.")},
        {"no date", QStringLiteral("0,00"), QString(), "cmdSpeichern",
         QString::fromUtf8("Bitte geben Sie an, bis welchem Rechnungsdatum gemahnt werden soll.")},
        {"a text that is no date", QStringLiteral("0,00"), QStringLiteral("kein Datum"), "cmdSpeichern",
         QString::fromUtf8("\"kein Datum\" ist kein gültiges Datum. Bitte korrigieren Sie das Feld \"Max. "
                           "Rechnungsdatum\"; die Daten wurden nicht gespeichert.")},
        {"cancelled", QStringLiteral("0,00"), QStringLiteral("01.01.2030"), "cmdAbbrechen", QString()},
    };
    // The cases share one list and one database. That works because each must leave both as it
    // found them, which the checks at the end of the loop body confirm before the next case
    // starts.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, front() further down would still return the message of the case before.
        messages.clear();
        // The script refers to the current case, so it is set anew in each round and used only by
        // the click in that same round.
        formScript = [&c](QDialog &form) {
            auto *dialog = qobject_cast<fMahnlauf *>(&form);
            if (!dialog)
                return;
            dialog->findChild<basisTextbox *>(QStringLiteral("txtMahnbetrag"))->setText(c.amount);
            dialog->findChild<basisTextbox *>(QStringLiteral("txtOPOSDATUM"))->setText(c.date);
            // For the cancelled case this click already closes the dialog; for the others it is
            // the attempt that must be refused.
            click(*dialog, c.button);
            if (QLatin1String(c.button) == QLatin1String("cmdSpeichern"))
                click(*dialog, "cmdAbbrechen"); // a refused run stays open until the user leaves it
        };
        click(list, "cmdNeuerBeitragseinzug");
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.empty());
        else {
            // Stops the test here if nothing was shown, since front() on an empty list is
            // undefined.
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.front().text, c.message);
        }
        EXPECT_EQ(dunningRuns()->CountAll(), 0);
        // The highest level at the start is 1, on invoice 2. A run that slipped through would
        // raise it to 2.
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(MAHNSTUFE) FROM RECHNUNGEN")).toInt(), 1);
        EXPECT_EQ(resultsShownFor, 0);
    }
}

// A run that finds no invoice to dun is told as a notice and leaves nothing behind: no run in the list, no results.
TEST_F(DunningScreens, ARunThatDunsNothingIsToldAndNotKept)
{
    fMahnlaeufe list;
    list.setParentObj(dunningRuns());
    formScript = [](QDialog &form) {
        // The invoices are 20 and 40 days old, so a latest invoice date 41 days back leaves out
        // both, the older one by a single day.
        if (auto *dialog = qobject_cast<fMahnlauf *>(&form)) {
            // Only invoices up to a day before both were written.
            dialog->findChild<basisTextbox *>(QStringLiteral("txtOPOSDATUM"))
                ->setText(platform::today().addDays(-41).toString(QStringLiteral("dd.MM.yyyy")));
            click(*dialog, "cmdSpeichern");
        }
    };
    click(list, "cmdNeuerBeitragseinzug");
    // The notice arrives through the error collection and not as a message box. It must be the
    // only entry, and KZHinweis marks it as a notice.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->KZHinweis);
    EXPECT_EQ(errors.Item(1)->DescriptionFrontend,
              QStringLiteral("Es wurde keine Rechnung gefunden, die gemahnt werden kann; der Mahnlauf wurde nicht "
                             "gespeichert."));
    errors.Clear();
    EXPECT_EQ(dunningRuns()->CountAll(), 0);
    // Asks the table itself as well, because the collection in memory could be empty while a row
    // had been stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE")).toInt(), 0);
    EXPECT_EQ(resultsShownFor, 0);
    QCoreApplication::processEvents();
    // The list is refreshed from the event loop, so the grid is checked only after pending events
    // were handled; earlier it could be empty merely because the refresh was still due.
    EXPECT_EQ(list.list()->Grid()->RowCount(), 0);
}

TEST_F(DunningScreens, MaxInvoiceDateOffersTheOpenInvoiceRunsAndTakesTheChosenRunsDate)
{
    // A second unpaid invoice of the first run on the same day is one entry; a paid run is not offered.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG, LUSER) "
                           "VALUES (3, 2, ?, FALSE, 0, 1, NULL), (4, 1, ?, TRUE, 0, 2, 'kasse')"),
            {conv::dateTime(platform::today().addDays(-40)), conv::dateTime(platform::today().addDays(-5))});
    // The dialog is opened directly on a new run instead of through the list. Its date starts as
    // today, so the change to the chosen date can be seen.
    const auto run = dunningRuns()->Add(pattern::StatusNew);
    run->setOPOSDATUM(conv::dateTime(platform::today()));
    fMahnlauf dialog;
    dialog.setParentObj(run);
    QStringList offered;
    formScript = [&offered](QDialog &form) {
        // The cast to a reference throws if another form comes up, so the script cannot silently
        // pass over a wrong one.
        auto &picker = dynamic_cast<fAuswahlPicker &>(form);
        platform::DataGrid &grid = *picker.Grid();
        // Grid rows count from 1, so the last row is RowCount() itself.
        for (int row = 1; row <= grid.RowCount(); ++row)
            offered << grid.CellText(row, QStringLiteral("GRUPPIERUNG"));
        // Row 1 is expected to be the oldest entry: the date compared below is the one 40 days
        // back.
        grid.setRow(1);
        picker.cmdOK_Click();
    };
    auto *date = dialog.findChild<basisTextbox *>(QStringLiteral("txtOPOSDATUM"));
    // The picker is opened, answered by the script and closed within this call, so the chosen date
    // can be read straight afterwards.
    date->pressButton();

    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fAuswahlPicker")});
    // Entries are told apart by run and day. Invoices 2 and 3 share run 1 and the day 40 days back
    // and make one entry; invoice 1, 20 days old, makes the other. That is why run 1 appears
    // twice, while run 2 of the paid invoice is absent.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    const QDate oldest = platform::today().addDays(-40);
    EXPECT_EQ(date->Text(), oldest.toString(QStringLiteral("dd.MM.yyyy")));
    // The picked date stands only in the text box until DataToBapi carries it over to the run,
    // which is what is compared next.
    dialog.DataToBapi();
    EXPECT_EQ(run->OPOSDATUM().date(), oldest);
}

TEST_F(DunningScreens, PrintingWithoutAChosenRunSaysSo)
{
    // The database holds invoices but no run, so the list is empty and there is nothing that could
    // be chosen.
    fMahnlaeufe list;
    list.setParentObj(dunningRuns());
    click(list, "cmdDrucken");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, QString::fromUtf8("Bitte wählen Sie zuerst den Mahnlauf aus, den Sie drucken "
                                                       "möchten."));
    EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
}

// Without the right to run, the menu entry opens no list, "Neuer Mahnlauf" opens no run and "Mahnen" of a run
// opened before the right was withdrawn duns nothing: each says so once.
TEST_F(DunningScreens, WithoutTheRightToRunNothingIsDunned)
{
    fMahnlaeufe list;
    list.setParentObj(dunningRuns());
    QString refusal;
    // The dialog has to open while the right still exists, so the rights are deleted from inside
    // the script. Only then does the click on save test the check made at execution and not the
    // one made on opening.
    formScript = [this, &refusal](QDialog &form) {
        if (auto *dialog = qobject_cast<fMahnlauf *>(&form)) {
            execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
            messages.clear();
            click(*dialog, "cmdSpeichern");
            // Anything but exactly one message leaves the text empty, which makes the startsWith
            // check below fail. A refusal told twice is thus caught as well.
            refusal = messages.size() == 1 ? messages.front().text : QString();
            click(*dialog, "cmdAbbrechen");
        }
    };
    click(list, "cmdNeuerBeitragseinzug");
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Sie besitzen kein Recht"))) << refusal.toStdString();

    // The rights stay deleted from here on. Clearing both records makes the next checks count only
    // the two attempts that follow, each of which must give one message and open no form.
    formsShown.clear();
    messages.clear();
    click(list, "cmdNeuerBeitragseinzug");
    showDunningRuns(nullptr);
    EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(messages.size(), 2u);
    for (const ShownMessage &message : messages)
        EXPECT_TRUE(message.text.startsWith(QStringLiteral("Sie besitzen kein Recht"))) << message.text.toStdString();

    EXPECT_EQ(dunningRuns()->CountAll(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(MAHNSTUFE) FROM RECHNUNGEN")).toInt(), 1);
    EXPECT_EQ(resultsShownFor, 0);
}

TEST_F(DunningScreens, TheRunListsLeadToANewDunningRunWhoseResultsShowTheDunnedInvoices)
{
    using runs::debitpositions::fSollstellungen;
    // The opener is cleared first, so that the button tested below can work only through what
    // registerScreens() sets up. The old opener is kept, because TearDown restores just the
    // results opener.
    const fSollstellungen::CollectionRunsOpener previousRuns = fSollstellungen::setCollectionRunsOpener(nullptr);
    runs::collection::registerScreens();
    // Holds the list's runs beyond the life of its window, so they can still be counted after the
    // forms have closed.
    std::shared_ptr<clsBEITRAGSEINZUEGE> listed;
    bool dunningPageOnly = false;
    bool printable = false;
    // -1 tells a results window that never came up from one that shows no lines.
    qint32 dunnedLines = -1;
    QString resultsTitle;
    // Each click opens the next form while the current one is still open, so the script is entered
    // again from within itself: collection runs, dunning runs, new run, results. What the results
    // window shows is copied into locals, because the window is gone when the checks run.
    formScript = [&](QDialog &form) {
        if (auto *collectionRuns = qobject_cast<runs::collection::fBeitragseinzuege *>(&form)) {
            click(*collectionRuns, "cmdMahnlaeufe");
        } else if (auto *dunningRuns = qobject_cast<fMahnlaeufe *>(&form)) {
            listed = dunningRuns->ParentObj();
            click(*dunningRuns, "cmdNeuerBeitragseinzug");
        } else if (auto *dialog = qobject_cast<fMahnlauf *>(&form)) {
            click(*dialog, "cmdSpeichern");
        } else if (auto *results = qobject_cast<runs::collection::fBeitragseinzugErgebnis *>(&form)) {
            QTabWidget &pages = *results->pages();
            // Page 4 holds the dunning lines and must be the current one; pages 0, 2 and 5 must be
            // hidden. The tabs are addressed by index, so reordering them in the window means
            // changing this check.
            dunningPageOnly = pages.currentIndex() == 4 && pages.isTabVisible(4) && !pages.isTabVisible(0) &&
                              !pages.isTabVisible(2) && !pages.isTabVisible(5);
            printable = results->findChild<QPushButton *>(QStringLiteral("cmdDrucken"))->isEnabled();
            dunnedLines = results->protocol(clsBEITRAGSEINZUEGEItem::Mahnlauf)->ParentObj()->CountAll();
            resultsTitle = results->windowTitle();
        }
    };
    {
        // The block ends the window's life before the opener it uses is put back.
        fSollstellungen debitRuns;
        EXPECT_TRUE(debitRuns.findChild<QPushButton *>(QStringLiteral("cmdBeitragseinzug"))->isEnabled());
        click(debitRuns, "cmdBeitragseinzug");
    }
    fSollstellungen::setCollectionRunsOpener(previousRuns);

    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The order proves the whole path from the debit runs to the results, with no form shown twice
    // or in between.
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fBeitragseinzuege"), QStringLiteral("fMahnlaeufe"),
                                       QStringLiteral("fMahnlauf"), QStringLiteral("fBeitragseinzugErgebnis")}));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->CountAll(), 1);
    EXPECT_TRUE(dunningPageOnly);
    EXPECT_TRUE(printable);
    // One line per dunned invoice, read back from what the run stored, in the window of a dunning run.
    EXPECT_EQ(dunnedLines, 2);
    EXPECT_EQ(resultsTitle, QStringLiteral("Ergebnis Mahnlauf"));
    // registerScreens() put the real results window in place of the fixture's lambda, so the ID
    // noted by the lambda stays 0 although results were shown.
    EXPECT_EQ(resultsShownFor, 0);
}

// Another user of the club bills a member a club jacket by hand: a debit of 45,00 without dues key on his account
// sheet, then "Rechnungen" › "Neue Rechnung". The invoice stops no dunning run: the next one duns it (its fee booked
// without a key, as the invoice's bookings are) and the other invoices of the club alike.
class DunningAmongUsers : public WithOtherUser<DunningScreens>
{
protected:
    // Prepares the member and the script first and starts the other user last, because the other
    // user's work depends on both.
    void SetUp() override
    {
        WithOtherUser::SetUp();
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 102)"));
        // Unlike the two payers of the base fixture, this member gets no dues key and no invoice;
        // the only thing to dun is what the other user bills.
        addAddress(3, QStringLiteral("Carla"), QStringLiteral("Zahler 3"), 0, QStringLiteral("RE"));
        // One script serves both sides. The first three branches answer the forms of the billing,
        // the last one executes the dunning run that the test itself starts.
        formScript = [](QDialog &form) {
            if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(0); // "Normaler Beitrag"
                choice->cmdOK_Click();
            } else if (form.objectName() == QLatin1String("fManuelleBuchung")) {
                // The booking is typed and clicked like a user's input, and each field is left
                // after typing, so what a field does on being left takes place too.
                userinput::open(form);
                EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtSOLL")),
                                                    QStringLiteral("45,00")));
                EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtBUCH_TEXT")),
                                                    QStringLiteral("Vereinsjacke")));
                // Ticking this box makes it a booking without dues key, which the invoice position
                // later shows as BS_NR 0.
                EXPECT_TRUE(userinput::clickAtCentre(
                    *form.findChild<basisCheckbox *>(QStringLiteral("chkKeinBS"))->checkBox()));
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            } else if (auto *invoice = qobject_cast<runs::invoices::fNeueRechnung *>(&form)) {
                userinput::open(*invoice);
                EXPECT_TRUE(userinput::clickButton(*invoice, "cmdSpeichern"));
            } else if (auto *dialog = qobject_cast<fMahnlauf *>(&form)) {
                click(*dialog, "cmdSpeichern");
            }
        };
        // B's program bills the jacket from the member's account sheet and his invoices.
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
            // The collection is declared ahead of both windows and so outlives them, as they work
            // on its member.
            clsADRESSEN members;
            members.setParent(application.get());
            members.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 3"));
            {
                // The account sheet is closed at the end of this block, before the invoice list is
                // opened, so the booking is finished by the time it is billed.
                accounts::sheet::fKontoblatt sheet;
                sheet.setParentObj(members.Item(1));
                userinput::open(sheet);
                if (!userinput::clickButton(sheet, "cmdManuelleBuchung"))
                    return QStringLiteral("kein Knopf");
            }
            runs::invoices::fRechnungen invoices;
            invoices.setParentObj(members.Item(1)->RechnungenOffen());
            userinput::open(invoices);
            if (!userinput::clickButton(invoices, "cmdNeueRechnung"))
                return QStringLiteral("kein Knopf");
            // The answer is the number of matching positions: "1" if the jacket was billed once
            // with key 0 and 45,00, "0" if it was not. A button that could not be clicked gives a
            // text instead, which tells the two failures apart.
            return scalar(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_POS AS P INNER JOIN RECHNUNGEN AS R ON R.ID "
                                         "= P.ID_RECHNUNG WHERE R.ADR_INR = 3 AND P.BS_NR = 0 AND P.BETRAG = 45"))
                .toString();
        }));
    }
};

TEST_F(DunningAmongUsers, AnInvoiceOfABookingWithoutDuesKeyStopsNoDunningRun)
{
    // Has the other user do the billing and waits for the count. The text of the request is not
    // looked at by the handler.
    ASSERT_EQ(other.ask(QStringLiteral("Jacke")).toStdString(), "1");
    // A first level with a fee, which the run books.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MAHNGEBUEHR1 = 1.5"));
    // Twenty days later.
    execute(QStringLiteral("UPDATE RECHNUNGEN SET DATUM = ? WHERE ADR_INR = 3"),
            {conv::dateTime(platform::today().addDays(-20))});

    // The dialogs of this run are answered by the script from SetUp, whose last branch clicks
    // save.
    fMahnlaeufe list;
    list.setParentObj(dunningRuns());
    click(list, "cmdNeuerBeitragseinzug");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // The levels are read per member: 1 goes from 0 to 1, 2 from 1 to 2, and the hand-made invoice
    // of member 3 from 0 to 1, so neither kind of invoice held up the other.
    EXPECT_EQ(sqliteshell::rows(databasePath, QStringLiteral("SELECT ADR_INR || ':' || MAHNSTUFE FROM RECHNUNGEN "
                                                             "ORDER BY ADR_INR")),
              (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2"), QStringLiteral("3:1")}));
    // The jacket's fee stands on the member's account without a key, kept out of every collection.
    EXPECT_EQ(
        sqliteshell::rows(databasePath, QStringLiteral("SELECT CAST(ADR_INR AS INTEGER) || ':' || BS_NR || ':' || "
                                                       "ID_LASTSCHRIFTENPOS FROM BJOURNAL WHERE ADR_INR = 3 AND "
                                                       "BUCH_TEXT COLLATE BINARY LIKE 'Mahnung%'")),
        QStringList{QStringLiteral("3:0:-1")});
    // The results are opened for the one run just made, as for a run without a hand-made invoice.
    EXPECT_EQ(resultsShownFor, dunningRuns()->Item(1)->ID());
}

} // namespace
