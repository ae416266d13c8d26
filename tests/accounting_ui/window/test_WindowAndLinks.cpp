// The accounting window's links, the merge of two clients and the opening-balance carry-over.

#include "EmptyContent.h"
#include "platform/PlainText.h"
#include "WindowFixture.h"

#include "accounting/window/conFIBU.h"
#include "accounting/window/fFIBUMandantenKonsulidieren.h"
#include "accounting/window/fFIBUUmsatzsteuer.h"
#include "accounting/window/ReportLaunchers.h"
#include "accounting/window/WindowLinks.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "members/record/LaterVersion.h"
#include "platform/DataGrid.h"
#include "shell/basisStatusbar.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>

using namespace accounting::window;

// Plays the accounting window and its dialogs through as a user would, on clients and fiscal years
// written for the test. A test makes a client current, hands the window or dialog its data with
// setParentObj, then reads buttons, messages and database rows. Forms that open on the way are
// answered by formScript and questions by answers, so both must be set before the call that raises
// them. A restart runs from the event loop, hence processEvents before restarts is read.
// Registered actions, registered contents and the current frame are shared by the whole program
// and are put back at a test's end.
class AccountingWindowLinks : public WindowFixture
{
};

TEST_F(AccountingWindowLinks, EachLinkOpensWhatIsRegisteredOrSaysWhyNot)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    fMDI frame;
    shell::setCurrentFrame(&frame);
    // The chart explorer is part of this version in this test; the cost list's report too, but the client keeps
    // no cost groups.
    int opened = 0;
    // registerFrameAction hands back the handler it replaces, kept here for the end of the test.
    // Both new handlers raise the same counter, so it reads 1 after the chart link and 2 after the
    // cost link.
    const auto previousChart =
        shell::registerFrameAction(QStringLiteral("mnuFIBUStammdatenKontenrahmen"), [&opened](fMDI &) { ++opened; });
    const auto previousCosts = shell::registerFrameAction(QStringLiteral("mnuFibuAuswertungenKostenstellenListe"),
                                                          [&opened](fMDI &) { ++opened; });
    makeCurrent(client);
    conFIBU window;
    // The links get their state while the window takes over its data, so the handlers and the
    // current client have to be in place before this call.
    window.setParentObj(accounting->MANDANTEN());
    for (const WindowLink &entry : windowLinks()) {
        QAbstractButton *button = window.link(QLatin1String(entry.label));
        ASSERT_NE(button, nullptr) << entry.label;
        // Captions are shown text and decoded as UTF-8, while the labels serve as plain object
        // names.
        EXPECT_EQ(button->text(), QString::fromUtf8(entry.caption));
        const QString name = QLatin1String(entry.label);
        if (name == QLatin1String("lblKontenrahmenBearbeiten")) {
            EXPECT_TRUE(button->isEnabled());
        } else if (name == QLatin1String("lblKostenstellenListe")) {
            // An action is registered for this link, so what disables it is the client alone, and
            // the tool tip has to give that reason instead of the later version.
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->toolTip(),
                      platform::plainToolTip(QStringLiteral("Der Mandant bucht ohne Kostengruppen.")));
        } else {
            EXPECT_FALSE(button->isEnabled()) << entry.label;
            EXPECT_EQ(button->toolTip(), platform::plainToolTip(members::record::laterVersionText())) << entry.label;
        }
    }
    window.link(QStringLiteral("lblKontenrahmenBearbeiten"))->click();
    EXPECT_EQ(opened, 1);
    // The status bar names the client, the fiscal year and the year's database.
    EXPECT_EQ(frame.Statusbar()->PanelText(QStringLiteral("MANDANT")), QStringLiteral("TSV"));
    EXPECT_EQ(frame.Statusbar()->PanelText(QStringLiteral("BUCHUNGSJAHR")), QStringLiteral("2026"));
    EXPECT_EQ(frame.Statusbar()->PanelText(QStringLiteral("DATABASE")), QStringLiteral("2026.MDB"));

    // With cost groups the cost link opens its report; the frame's cost menu entries follow the client too.
    client->setKZBU_KOST(true);
    // The flag was set on the client object without an Apply; Reload makes the window work out the
    // link's state again from it.
    window.Reload();
    ASSERT_TRUE(window.link(QStringLiteral("lblKostenstellenListe"))->isEnabled());
    window.link(QStringLiteral("lblKostenstellenListe"))->click();
    EXPECT_EQ(opened, 2);
    // The client and year commands of the frame are part of this version.
    for (const char *menu : {"mnuFibuDateiNeu", "mnuFibuDateiMandant", "mnuFIBUStammdatenMandantendaten",
                             "mnuFIBUStammdatenMandantenWechseln", "mnuFIBUStammdatenBJWechseln",
                             "mnuFibuBuchungenEBBuchungen", "mnuFibuExtrasMandantenKonsulidierung"})
        EXPECT_TRUE(frame.IsAvailable(QLatin1String(menu))) << menu;
    // The handlers capture the local counter by reference, so they must be out of the registry
    // before this test returns.
    shell::registerFrameAction(QStringLiteral("mnuFIBUStammdatenKontenrahmen"), previousChart);
    shell::registerFrameAction(QStringLiteral("mnuFibuAuswertungenKostenstellenListe"), previousCosts);
    // The frame is a local of this test; the shared pointer to it is cleared while it still
    // exists.
    shell::setCurrentFrame(nullptr);
}

TEST_F(AccountingWindowLinks, BatchBookingWithoutAFiscalYearSaysSo)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    makeCurrent(client);
    // Without a year the batch list would show nothing to book into.
    ASSERT_TRUE(accounting->MyMandant());
    // The client has 2026 only. Pointing it at 2030 and letting go of the year already open leaves
    // the accounting without a current fiscal year.
    accounting->MyMandant()->setAktuellesBuchungsjahr(2030);
    accounting->TerminateBuchungsjahr();
    const auto &links = windowLinks();
    // The entry is found by its label, so the order of the table may change without touching this
    // test.
    const auto batches = std::find_if(links.begin(), links.end(), [](const WindowLink &entry) {
        return QLatin1String(entry.label) == QLatin1String("lblStapelbuchen");
    });
    // Guards the dereferencing of batches below, which would be undefined at the end of the table.
    ASSERT_NE(batches, links.end());
    // The batch list is not part of this version yet: the link says so and opens nothing.
    EXPECT_EQ(unavailableReason(*batches, client.get()), members::record::laterVersionText());
    // openLink stays silent for an unavailable link: the reason comes from unavailableReason, not
    // from a message.
    openLink(*batches, nullptr);
    EXPECT_TRUE(messages.empty());
    // Once it is, the link opens it only in a fiscal year.
    const auto previous =
        shell::registerContent(QStringLiteral("Tavoro.conFIBUSTAPEL"), [] { return new EmptyContent; });
    // There is still no fiscal year here, yet the reason is empty: unavailableReason does not look
    // at the year, it is openLink that refuses with a message.
    EXPECT_TRUE(unavailableReason(*batches, client.get()).isEmpty());
    openLink(*batches, nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("Es ist noch kein Buchungsjahr vorhanden, bitte legen Sie ein "
                                            "Buchungsjahr an."));
    shell::registerContent(QStringLiteral("Tavoro.conFIBUSTAPEL"), previous);
}

TEST_F(AccountingWindowLinks, SampleClientCannotBeEditedAndSaysSo)
{
    const auto client = clientWithYears(3001, QStringLiteral("Beispiel"), {2026});
    // Set before the window is built, because the window reads the flag and gives its message
    // while it takes over its data.
    client->setKZREADONLY(true);
    makeCurrent(client);
    conFIBU window;
    window.setParentObj(accounting->MANDANTEN());
    EXPECT_FALSE(window.link(QStringLiteral("lblMandantenBearbeiten"))->isEnabled());
    // Just the beginning is compared, so the rest of the message can be reworded freely.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Mandant ist ein Beispielmandant")));
    // Switching has to stay open, otherwise the user could not get from the sample client to
    // another one.
    EXPECT_TRUE(window.link(QStringLiteral("lblMandantWechseln"))->isEnabled());
}

TEST_F(AccountingWindowLinks, WindowWithoutClientsWaitsForOne)
{
    conFIBU window;
    // The window asks for a first client inside setParentObj, so the script that cancels the form
    // must be waiting before that call.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandant"))
            click(form, "cmdAbbrechen");
    };
    window.setParentObj(accounting->MANDANTEN());
    // One entry means that the form was shown once: after the cancel the window does not ask again
    // but shows its warning.
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fFIBUMandant")});
    EXPECT_TRUE(window.showsWarning());
    EXPECT_EQ(accounting->MANDANTEN()->CountAll(), 0);
}

TEST_F(AccountingWindowLinks, VatPeriodDialogOffersTheClientsInterval)
{
    // The year starts on 1 July, so fiscal year 2026 runs into 2027 and calendar quarters and
    // fiscal year do not coincide.
    const auto client =
        clientWithYears(3001, QStringLiteral("Segler"), {2026}, QStringLiteral("01.07"), QStringLiteral("30.06"));
    client->setUSTVORINTERVALL(QString::fromUtf8("vierteljährlich"));
    makeCurrent(client);
    fFIBUUmsatzsteuer dialog;
    dialog.setParentObj(client, accounting->MyBuchungsjahr());
    // Today is 13.12.2026: the fourth quarter of the year 2026/2027.
    EXPECT_EQ(dialog.txtAUSWAHL()->Text(), QStringLiteral("4. Quartal 2026"));
    // Five entries fit the four quarters the year touches, two in 2026 and two in 2027, and the
    // whole year that is chosen next.
    EXPECT_EQ(dialog.txtAUSWAHL()->comboBox()->count(), 5);
    choose(dialog, "txtAUSWAHL", QStringLiteral("Wirtschaftsjahr 2026/2027"));
    const fibu::VatPeriod period = dialog.Zeitraum();
    EXPECT_EQ(period.von, QDate(2026, 7, 1));
    EXPECT_EQ(period.bis, QDate(2027, 6, 30));
    // The label of the period is not the text of the entry: "Wirtschaftsjahr" is chosen and
    // "Buchungsjahr" comes back.
    EXPECT_EQ(period.label, QStringLiteral("Buchungsjahr 2026/2027"));
}

TEST_F(AccountingWindowLinks, VatReturnAsksForAPeriodOnlyOfAClientThatMakesOne)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    makeCurrent(client);
    // The client makes no VAT return yet, so the call ends with a message before the dialog is
    // opened; formsShown stays empty.
    EXPECT_FALSE(chooseVatPeriod(nullptr));
    EXPECT_EQ(lastMessage(), QStringLiteral("Es wurde keine Umsatzsteueranmeldung im Mandanten aktiviert."));
    EXPECT_TRUE(formsShown.isEmpty());

    client->setKZUSTVOR(true);
    client->setUSTVORINTERVALL(QStringLiteral("monatlich"));
    // Cancelling gives an empty period as well, the same result as the refusal above, so a caller
    // needs one check for both.
    formScript = [](QDialog &form) { click(form, "cmdAbbrechen"); };
    EXPECT_FALSE(chooseVatPeriod(nullptr));
    formScript = [](QDialog &form) {
        choose(form, "txtAUSWAHL", QStringLiteral("Februar 2026"));
        click(form, "cmdOK");
    };
    const auto period = chooseVatPeriod(nullptr);
    ASSERT_TRUE(period);
    EXPECT_EQ(period->von, QDate(2026, 2, 1));
    // 2026 is no leap year, so February ends on the 28th.
    EXPECT_EQ(period->bis, QDate(2026, 2, 28));
    EXPECT_EQ(period->label, QStringLiteral("Februar 2026"));
}

// Runs with the fixture's own rights, unlike the suite below, which takes them away.
class AccountingWindowConsolidation : public WindowFixture
{
};

TEST_F(AccountingWindowConsolidation, TwoMarkedClientsBecomeANewClient)
{
    const auto master = clientWithYears(3001, QStringLiteral("Hauptverein"), {2026});
    const auto other = clientWithYears(3002, QStringLiteral("Abteilung"), {2025, 2026});
    makeCurrent(master);
    fFIBUMandantenKonsulidieren dialog;
    dialog.setParentObj(accounting->ALLE_BUCHUNGSJAHRE());
    // One row stands for one year of one client: one year of 3001 and two of 3002 make three rows.
    ASSERT_EQ(dialog.rowCount(), 3);
    // Rows count from 1, so 0 means that no row matched. The dialog is searched anew at each call,
    // as the numbers change when the list is narrowed.
    const auto rowOf = [&dialog](qint32 mandantId, qint32 jahr) {
        for (int row = 1; row <= dialog.rowCount(); ++row)
            if (dialog.yearAt(row)->ID_MANDANT() == mandantId && dialog.yearAt(row)->JAHR() == jahr)
                return row;
        return 0;
    };
    // The dialog's item numbers are not the grid's own row numbers; RowOfItem translates before
    // the current row is set.
    const auto select = [&dialog](int row) { dialog.grid()->setRow(dialog.grid()->RowOfItem(row)); };

    dialog.cmdStarten_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Es wurde kein Master-Mandant angegeben. Bitte korrigieren Sie Ihre "
                                            "Eingabe."));
    select(rowOf(master->ID(), 2026));
    dialog.mnuPopUpMaster_Click();
    // On the master's own row the menu offers to take the role back, and the row cannot be marked
    // as a partner too.
    EXPECT_EQ(dialog.popUpForCurrentRow().masterCaption, QStringLiteral("Zeile ist kein Master"));
    EXPECT_FALSE(dialog.popUpForCurrentRow().markEnabled);
    select(rowOf(other->ID(), 2025));
    // With a master chosen, another row cannot become one. Marking 2025 is refused next because
    // the master's year is 2026.
    EXPECT_FALSE(dialog.popUpForCurrentRow().masterEnabled);
    dialog.mnuPopUpMarkieren_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Es können nur gleiche BJ konsolidiert werden!"));
    select(rowOf(other->ID(), 2026));
    dialog.mnuPopUpMarkieren_Click();

    // The selection shows the same years with the same marks: what it shows marked is what the merge takes.
    dialog.SelektierteAnzeigen();
    // The master and the marked 2026 row are left of three; the refused 2025 row had not been
    // marked.
    ASSERT_EQ(dialog.rowCount(), 2);
    // The master is now given, so the start gets as far as the next check, the missing short name.
    dialog.cmdStarten_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Es wurde kein Kurzname für den Mandanten angegeben. Bitte korrigieren "
                                            "Sie Ihre Eingabe."));
    dialog.txtKURZNAME()->setText(QStringLiteral("Gesamtverein"));
    dialog.cmdStarten_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN WHERE KURZNAME = ? AND KZKONSULIDIERT = "
                                          "True"),
                           {QStringLiteral("Gesamtverein")})
                  .toInt(),
              1);
    ASSERT_TRUE(accounting->MyMandant());
    // The merge also makes the new client the current one in place of "Hauptverein".
    EXPECT_EQ(accounting->MyMandant()->KURZNAME(), QStringLiteral("Gesamtverein"));
    // Either trace of progress will do, a moved bar or a text beside it.
    EXPECT_EQ(dialog.progressBar()->value() > 0 || !dialog.lblFortschritt()->text().isEmpty(), true);
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);
}

// Everything else the merge asks for is filled in by the test, so the missing right is the one
// thing left to stop it.
class AccountingWindowConsolidationRights : public WindowFixture
{
protected:
    std::initializer_list<qint32> rights() const override { return {}; }
};

TEST_F(AccountingWindowConsolidationRights, MergingNeedsTheRightToCreateAClient)
{
    const auto master = clientWithYears(3001, QStringLiteral("Hauptverein"), {2026});
    clientWithYears(3002, QStringLiteral("Abteilung"), {2026});
    makeCurrent(master);
    fFIBUMandantenKonsulidieren dialog;
    dialog.setParentObj(accounting->ALLE_BUCHUNGSJAHRE());
    // Each client has one year, both 2026, so rows 1 and 2 belong to different clients and it does
    // not matter which becomes master.
    dialog.grid()->setRow(dialog.grid()->RowOfItem(1));
    dialog.mnuPopUpMaster_Click();
    dialog.grid()->setRow(dialog.grid()->RowOfItem(2));
    dialog.mnuPopUpMarkieren_Click();
    dialog.txtKURZNAME()->setText(QStringLiteral("Gesamtverein"));
    dialog.cmdStarten_Click();
    EXPECT_EQ(lastMessage(), rightMessage(201));
    // Still the two clients from the start: the refusal comes before a third is written.
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 2);
}

class AccountingWindowOpeningBalances : public WindowFixture
{
};

// Whatever stops the carry (no previous year, nothing to carry, "Nein" to the question), the batch typed in the
// chooser is not made: an empty open batch "EB-Buchungen" would stop the posting of every later batch of the year.
TEST_F(AccountingWindowOpeningBalances, CarryOverSaysWhatItDidOrWhyNotAndMakesNoEmptyBatch)
{
    const auto first = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    const auto second = clientWithYears(3002, QStringLiteral("SV"), {2025, 2026});
    const struct
    {
        const char *what;
        std::shared_ptr<clsFIBUMANDANTENItem> client;
        // The reply waiting for the yes/no question; the same client appears with both replies,
        // since a run that carries nothing leaves its year unchanged.
        int answer;
        QString told; // the last message
    } cases[] = {
        {"a first year", first, platform::vbYes,
         QStringLiteral("Es wurden keine EB-Buchungen übernommen: für das Vorjahr 2025 ist kein Buchungsjahr "
                        "vorhanden.")},
        {"a previous year without balances", second, platform::vbYes,
         QStringLiteral("Es wurden keine EB-Buchungen übernommen: im Vorjahr 2025 hat kein Bilanzkonto einen "
                        "gebuchten Saldo.")},
        // The question is the last word.
        {"Nein to the question", second, platform::vbNo,
         QStringLiteral("Es werden nun alle Bilanzkonten Salden vom Vorjahr in das aktuelle Buchungsjahr übernommen, "
                        "sind sie sich sicher, das jetzt durchzuführen?")},
    };
    // Accepts the chooser with a single day, the first of the year. Other forms are left alone, as
    // the name check shows.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUEBBuchungen")) {
            form.findChild<basisTextbox *>(QStringLiteral("txtDatumVon"))->setText(QStringLiteral("01.01.2026"));
            form.findChild<basisTextbox *>(QStringLiteral("txtDatumBis"))->setText(QStringLiteral("01.01.2026"));
            click(form, "cmdOK");
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeCurrent(c.client);
        FibuChangeBJ(2026);
        // Cleared after the change of client and year, so that only messages of the carry-over
        // itself are compared.
        messages.clear();
        answers = {c.answer};
        EBBuchungen(nullptr);
        EXPECT_EQ(lastMessage(), c.told);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        const auto year = accounting->MyBuchungsjahr();
        ASSERT_TRUE(year);
        // The previous year was looked into on the way, but the current year must still be 2026
        // afterwards.
        EXPECT_EQ(year->JAHR(), 2026);
        EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(), 0);
    }

    // Cancelled in the chooser: nothing is said, the window is restarted.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUEBBuchungen"))
            click(form, "cmdAbbrechen");
    };
    messages.clear();
    // Restarts still pending from the runs above are delivered first; otherwise they would be
    // counted as this call's.
    QApplication::processEvents();
    const int before = restarts;
    EBBuchungen(nullptr);
    EXPECT_TRUE(messages.empty());
    QApplication::processEvents();
    EXPECT_EQ(restarts, before + 1);
}
