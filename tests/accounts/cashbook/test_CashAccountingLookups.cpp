// The accounting side of the cash book's dialogs: the cash box's client, year and cash account with the switches
// that follow the client, and the booking entry's contra account, tax key and cost objects looked up, named and
// checked in the linked fiscal year.

#include "CashAccountingFixture.h"
#include "SqliteShell.h"

#include "accounts/cashbook/CashRights.h"
#include "accounts/cashbook/fKassenBuchungenDetails.h"
#include "accounts/cashbook/fKassenBuchungenGrid.h"
#include "accounts/cashbook/fKassenDetails.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace accounts::cashbook;

// Works the cash box and booking dialogs field by field and checks what they name, lock, refuse
// and save. SetUp links a box to client 3001, year 2026 and cash account 1000 and adds one member;
// entry() joins year, box and booking into a dialog. leave() and listLayer() raise the signals a
// text box sends when it is left or its list is opened, so the dialog's own handlers answer.
// Accounts, tax keys and cost objects are looked up in the year's file, members in the member
// database. Text put in with setText alone is not checked until XX_Speichern.
class CashAccountingLookups : public CashAccountingFixture
{
protected:
    std::initializer_list<qint32> rights() const override
    {
        // An initializer_list does not own its elements. Being static, this one keeps its array
        // alive after the return; a list built in the return statement would point to an array
        // that is already gone.
        static const std::initializer_list<qint32> cashBook{RechtKassenbuch};
        return cashBook;
    }

    void SetUp() override
    {
        // Has to run first: the application, the client and the year used below come from the base
        // fixture.
        CashAccountingFixture::SetUp();
        box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(1);
        box->setNAME(QStringLiteral("Vereinsheim"));
        box->setFIBU_MANDANTNR(3001);
        box->setFIBU_BUCHUNGSJAHR(2026);
        box->setFIBU_KASSENKONTO(1000);
        // The five setters share one signature, so they can be called through member pointers. All
        // switches start on, which lets the tests see when a dialog turns one off.
        for (auto setter :
             {&clsKASSE_EINSTELLUNGENItem::setKZGEGENKONTO, &clsKASSE_EINSTELLUNGENItem::setKZSTEUER,
              &clsKASSE_EINSTELLUNGENItem::setKZKOSTENSTELLE, &clsKASSE_EINSTELLUNGENItem::setKZKOSTENTRAEGER,
              &clsKASSE_EINSTELLUNGENItem::setKZMITGLIEDSNR})
            ((*box).*setter)(true);
        // Saved before use, because bookings and the later queries refer to the box by its ID.
        box->Apply();
        // ADR_INR is 42 and MITGL_NR is 7: as the two differ, a look-up through the wrong column
        // would not find Anna under 7.
        execute(
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                           "WKZ, KZEHEMALIG, LAENDERUNG) VALUES (1, 42, 42, 7, 'Anna', 'Becker', 'Kassel', 'RE', 1, "
                           "FALSE, ?)"),
            {day(2026, 1, 2)});
        // A fatal failure in SetUp keeps the test body from running, so no test works on
        // half-written data.
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // A template, so that it serves the concrete dialogs as well as the plain QDialog a form
    // script receives. An unknown name gives nullptr, which the callers do not check for.
    template <class Dialog> static basisTextbox *field(Dialog &dialog, const char *name)
    {
        return dialog.template findChild<basisTextbox *>(QLatin1String(name));
    }
    template <class Dialog> static QString label(Dialog &dialog, const char *name)
    {
        return dialog.template findChild<QLabel *>(QLatin1String(name))->text();
    }
    // Typed and left, as the user does; false when the field kept the cursor.
    template <class Dialog> static bool leave(Dialog &dialog, const char *name, const QString &text)
    {
        basisTextbox *box = field(dialog, name);
        box->setText(text);
        bool cancel = false;
        // The handlers run inside the emit and write to cancel by reference, so the refusal can be
        // read right after it.
        Q_EMIT box->MyValidate(cancel);
        return !cancel;
    }
    // The database a field's look-up list opens on; nullptr when it is refused.
    static clsDbLayer *listLayer(basisTextbox *box)
    {
        clsDbLayer *layer = nullptr;
        bool cancel = false;
        Q_EMIT box->BeforeButtonClick(layer, cancel);
        // A refusal outweighs a database the handler may have set, so nullptr stands for a refused
        // list as well as for one without a database.
        return cancel ? nullptr : layer;
    }

    // Year and box go in before the booking, so that both are known when setParentObj fills the
    // fields. The caller owns the dialog and shares the booking with it.
    std::unique_ptr<fKassenBuchungenDetails> entry(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking)
    {
        auto dialog = std::make_unique<fKassenBuchungenDetails>();
        dialog->setBuchungsjahr(year);
        dialog->setKasse(box);
        dialog->setParentObj(booking);
        return dialog;
    }

    // Made anew in SetUp for each test, so a test may relink it or change its switches.
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box;
};

TEST_F(CashAccountingLookups, TheContraAccountNamesItselfProposesItsTaxKeyAndLocksTheCostObjectsItAllowsNot)
{
    auto dialog = entry(box->Buchungen()->Add(pattern::StatusNew));
    // The lists open on the year's own file, since accounts and cost objects belong to a fiscal
    // year.
    EXPECT_EQ(listLayer(field(*dialog, "txtGEGENKONTO")), year->myDbLayer());
    EXPECT_EQ(listLayer(field(*dialog, "txtNR_KOSTENTRAEGER")), year->myDbLayer());

    ASSERT_TRUE(leave(*dialog, "txtGEGENKONTO", QStringLiteral("8400")));
    EXPECT_EQ(label(*dialog, "lblGEGENKONTO"), QStringLiteral("Erlöse 19 %"));
    // The tax key was not typed: account 8400 proposes 3, and its name appears beside it at once.
    EXPECT_EQ(field(*dialog, "txtNR_STEUER")->Text(), QStringLiteral("3"));
    EXPECT_EQ(label(*dialog, "lblNR_STEUER"), QStringLiteral("19% - Umsatzsteuer"));
    EXPECT_FALSE(field(*dialog, "txtNR_KOSTENSTELLE")->ReadOnly());
    EXPECT_TRUE(field(*dialog, "txtNR_KOSTENTRAEGER")->ReadOnly());
    // Once locked by an account, a cost field stays locked whatever account follows.
    ASSERT_TRUE(leave(*dialog, "txtGEGENKONTO", QStringLiteral("4900")));
    // 8400 had left the cost centre open, so this lock comes from 4900; the other field was
    // already locked by 8400.
    EXPECT_TRUE(field(*dialog, "txtNR_KOSTENSTELLE")->ReadOnly());
    EXPECT_TRUE(field(*dialog, "txtNR_KOSTENTRAEGER")->ReadOnly());

    // Without a year the accounting lists do not open and nothing is named.
    fKassenBuchungenDetails unlinked;
    // No setBuchungsjahr here, which is what sets this dialog apart from those entry() builds.
    unlinked.setKasse(box);
    unlinked.setParentObj(box->Buchungen()->Add(pattern::StatusNew));
    EXPECT_EQ(listLayer(field(unlinked, "txtGEGENKONTO")), nullptr);
    // With a year, 4711 is refused as an unknown account; without one there is no chart to check
    // it against, so it passes and stays unnamed.
    EXPECT_TRUE(leave(unlinked, "txtGEGENKONTO", QStringLiteral("4711")));
    EXPECT_EQ(label(unlinked, "lblGEGENKONTO"), QString());
}

TEST_F(CashAccountingLookups, AnAmountInOneFieldLocksTheOther)
{
    auto dialog = entry(box->Buchungen()->Add(pattern::StatusNew));
    basisTextbox *income = field(*dialog, "txtEINNAHMEN");
    basisTextbox *expense = field(*dialog, "txtAUSGABEN");
    // Any amount other than zero locks the opposite field, and zero opens it again, so a booking
    // cannot hold income and expense together.
    ASSERT_TRUE(leave(*dialog, "txtEINNAHMEN", QStringLiteral("50")));
    EXPECT_TRUE(expense->ReadOnly());
    ASSERT_TRUE(leave(*dialog, "txtEINNAHMEN", QStringLiteral("0")));
    EXPECT_FALSE(expense->ReadOnly());
    // Amounts are typed with a decimal comma.
    ASSERT_TRUE(leave(*dialog, "txtAUSGABEN", QStringLiteral("12,50")));
    EXPECT_TRUE(income->ReadOnly());
    ASSERT_TRUE(leave(*dialog, "txtAUSGABEN", QStringLiteral("0")));
    EXPECT_FALSE(income->ReadOnly());
    // A text that is no number keeps the cursor; a posted booking's amounts stay locked whatever is typed.
    EXPECT_FALSE(leave(*dialog, "txtAUSGABEN", QStringLiteral("abc")));
    dialog->setReadOnly(true);
    // In an open entry this 0 would unlock the expense field, as it did above; the read-only state
    // of the dialog has to win.
    ASSERT_TRUE(leave(*dialog, "txtEINNAHMEN", QStringLiteral("0")));
    EXPECT_TRUE(expense->ReadOnly());
}

TEST_F(CashAccountingLookups, EnterMovesToTheNextOpenFieldOnceTheFieldIsValid)
{
    auto dialog = entry(box->Buchungen()->Add(pattern::StatusNew));
    dialog->show();
    dialog->activateWindow();
    // The keyboard focus is only meaningful in an active window, so the test waits for it, within
    // a bound, before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), testtime::bound(5000)));
    // Puts the cursor into the field, types the text, presses Enter and returns the widget that
    // holds the focus afterwards. The key goes to the inner textBox, which is also what the
    // results are compared with.
    const auto enterIn = [&](const char *name, const QString &text) {
        basisTextbox *box = field(*dialog, name);
        box->textBox()->setFocus();
        box->setText(text);
        QTest::keyClick(box->textBox(), Qt::Key_Return);
        QApplication::processEvents(); // a refused field takes the focus back once the move is done
        return QApplication::focusWidget();
    };
    EXPECT_EQ(enterIn("txtBELEGNR", QStringLiteral("12")), field(*dialog, "txtBELEGDATUM")->textBox());

    messages.clear();
    // A refused number brings the cursor back to its own field, so the widget returned is the one
    // Enter was pressed in.
    EXPECT_EQ(enterIn("txtGEGENKONTO", QStringLiteral("4711")), field(*dialog, "txtGEGENKONTO")->textBox());
    EXPECT_EQ(lastMessage(), QStringLiteral("Kontonummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe"));

    // 8400 allows no cost unit: its locked field is passed over on the way to "Speichern".
    EXPECT_EQ(enterIn("txtGEGENKONTO", QStringLiteral("8400")), field(*dialog, "txtNR_STEUER")->textBox());
    EXPECT_EQ(enterIn("txtNR_KOSTENSTELLE", QStringLiteral("10")),
              dialog->findChild<QPushButton *>(QStringLiteral("cmdSpeichern")));
}

TEST_F(CashAccountingLookups, EachAccountingFieldIsCheckedAgainstTheYearWhenLeft)
{
    struct Case
    {
        const char *field;
        const char *text;
        const char *label; // the label beside it, shown for a valid number
        QString message;   // "" when the number is valid
    };
    // Each field gets a number the year or the member list lacks and then one it knows. An empty
    // cost object is valid too and clears the name left by 20.
    const Case cases[] = {
        {"txtGEGENKONTO", "4711", "lblGEGENKONTO",
         QStringLiteral("Kontonummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe")},
        {"txtGEGENKONTO", "4900", "lblGEGENKONTO", ""},
        {"txtNR_STEUER", "9", "lblNR_STEUER",
         QStringLiteral("Steuernummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe")},
        {"txtNR_STEUER", "3", "lblNR_STEUER", ""},
        {"txtNR_KOSTENSTELLE", "99", "lblNR_KOSTENSTELLE",
         QStringLiteral("Kostenstelle ist nicht gültig, bitte korrigieren Sie Ihre Eingabe")},
        {"txtNR_KOSTENSTELLE", "10", "lblNR_KOSTENSTELLE", ""},
        {"txtNR_KOSTENTRAEGER", "99", "lblNR_KOSTENTRAEGER",
         QStringLiteral("Kostenträger ist nicht gültig, bitte korrigieren Sie Ihre Eingabe")},
        {"txtNR_KOSTENTRAEGER", "20", "lblNR_KOSTENTRAEGER", ""},
        {"txtNR_KOSTENTRAEGER", "", "lblNR_KOSTENTRAEGER", ""},
        {"txtMITGLIEDSNUMMER", "8", "lblMITGLIEDSNUMMER",
         QStringLiteral("Das Mitglied wurde nicht gefunden, bitte korrigieren Sie Ihre Eingabe.")},
        {"txtMITGLIEDSNUMMER", "7", "lblMITGLIEDSNUMMER", ""},
    };
    // Looked up by the typed text alone, so a number may not stand for two different names, and a
    // new valid row needs its entry here: at() throws for a missing key.
    const std::map<std::string, QString> names{{"4900", QStringLiteral("Sonstige Kosten")},
                                               {"3", QStringLiteral("19% - Umsatzsteuer")},
                                               {"10", QStringLiteral("Jugend")},
                                               {"20", QStringLiteral("Sommerfest")},
                                               {"7", QStringLiteral("Becker, Anna")},
                                               {"", QString()}};
    // One dialog serves all the rows. 4900 locks both cost fields, yet their rows are still
    // checked, because leave() sets the text and raises the signal itself.
    auto dialog = entry(box->Buchungen()->Add(pattern::StatusNew));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        messages.clear();
        // The expected outcome follows from the message: an empty one means that the field lets
        // the cursor go.
        EXPECT_EQ(leave(*dialog, c.field, QString::fromUtf8(c.text)), c.message.isEmpty());
        EXPECT_EQ(lastMessage(), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(label(*dialog, c.label), names.at(c.text));
        }
    }
}

// Another program holds the file a field is looked up in as the user leaves it: a number that could not be read is
// neither refused as invalid nor taken, the field keeps it and the cursor, and the user is told that the file is in
// use. Once the other program has let go, leaving the field again finds what was typed.
TEST_F(CashAccountingLookups, ANumberThatCouldNotBeLookedUpIsNeitherRefusedNorTaken)
{
    struct Case
    {
        const char *field;
        const char *text;
        const char *label;
        const char *name;
        bool inYear; // looked up in the year's file, else in the member database
    };
    const Case cases[] = {
        {"txtGEGENKONTO", "4900", "lblGEGENKONTO", "Sonstige Kosten", true},
        {"txtNR_STEUER", "3", "lblNR_STEUER", "19% - Umsatzsteuer", true},
        {"txtNR_KOSTENSTELLE", "10", "lblNR_KOSTENSTELLE", "Jugend", true},
        {"txtNR_KOSTENTRAEGER", "20", "lblNR_KOSTENTRAEGER", "Sommerfest", true},
        {"txtMITGLIEDSNUMMER", "7", "lblMITGLIEDSNUMMER", "Becker, Anna", false},
    };
    // SQLite counts this timeout in milliseconds. With 200 on both connections a blocked look-up
    // gives up quickly instead of holding up the test for each of the five fields.
    for (clsDbLayer *layer : {year->myDbLayer(), basAllgemein::DBLayer()})
        ASSERT_TRUE(layer->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {}, QStringLiteral("Test"),
                                         QStringLiteral("wait")));
    auto dialog = entry(box->Buchungen()->Add(pattern::StatusNew));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // The lock has to sit on the file the field really reads: the year's for accounting
        // numbers, the member database for the member.
        const QString file = (c.inYear ? year->myDbLayer() : basAllgemein::DBLayer())->DBName();
        {
            // Holds the file in an exclusive transaction until the inner block ends; the second
            // attempt has to lie outside that block.
            const sqliteshell::Holder other(file, QStringLiteral("BEGIN EXCLUSIVE"));
            // Without the lock in place the look-up would succeed and the case would say nothing
            // about a busy file.
            ASSERT_TRUE(other.held());
            messages.clear();
            EXPECT_FALSE(leave(*dialog, c.field, QString::fromUtf8(c.text)));
            EXPECT_EQ(lastMessage(),
                      QStringLiteral("Die Eingabe wurde nicht geprüft: die Mitgliederdatenbank oder die Datei des "
                                     "Buchungsjahres wird gerade von einem anderen Benutzer oder Programm verwendet. "
                                     "Bitte bestätigen Sie sie in einem Augenblick noch einmal."));
            // Exactly one message: the notice about the busy file must not be followed by one that
            // calls the number invalid.
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(field(*dialog, c.field)->Text(), QString::fromUtf8(c.text));
        }
        // Drops what the blocked attempt left behind, so that the second one is judged by its own
        // messages.
        errors.Clear();
        messages.clear();
        // The same text in the same dialog now passes, so the failed attempt has left no lasting
        // mark on the field.
        EXPECT_TRUE(leave(*dialog, c.field, QString::fromUtf8(c.text)));
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        EXPECT_EQ(label(*dialog, c.label), QString::fromUtf8(c.name));
    }
}

TEST_F(CashAccountingLookups, ASaveHoldsTheVoucherToTheFiscalYearAndTheFieldsTheBoxAsksFor)
{
    struct Case
    {
        const char *name;
        const char *belegNr;
        const char *datum;
        const char *text;
        const char *gegenkonto;
        QString message; // "" when saved
    };
    // Each refused row breaks one rule and keeps the rest valid. 31.12.2025 lies one day before
    // the year; the last row takes the outermost values still allowed, voucher 0 and 31.12.2026.
    const Case cases[] = {
        {"no voucher number", "", "02.03.2026", "Kuchen", "8400",
         QStringLiteral("Die Belegnummer ist ungültig, bitte korrigieren Sie Ihre Eingabe")},
        {"no text", "1", "02.03.2026", "", "8400",
         QStringLiteral("Der Buchungstext ist ungültig, bitte korrigieren Sie Ihre Eingabe")},
        {"a day before the year", "1", "31.12.2025", "Kuchen", "8400",
         QStringLiteral("Das Belegdatum liegt außerhalb des Buchungsjahres, bitte korrigieren Sie Ihre Eingabe")},
        {"no contra account", "1", "02.03.2026", "Kuchen", "",
         QStringLiteral("Das Gegenkonto is ungültig, bitte korrigieren Sie Ihre Eingabe")},
        {"voucher 0 on the year's last day", "0", "31.12.2026", "Kuchen", "8400", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        auto booking = box->Buchungen()->Add(pattern::StatusNew);
        auto dialog = entry(booking);
        // The fields are only filled, not left, so no field check has run and a refusal below
        // comes from XX_Speichern itself.
        field(*dialog, "txtEINNAHMEN")->setText(QStringLiteral("12,00"));
        field(*dialog, "txtBELEGNR")->setText(QString::fromUtf8(c.belegNr));
        field(*dialog, "txtBELEGDATUM")->setText(QString::fromUtf8(c.datum));
        field(*dialog, "txtBUCHUNGSTEXT")->setText(QString::fromUtf8(c.text));
        field(*dialog, "txtGEGENKONTO")->setText(QString::fromUtf8(c.gegenkonto));
        // The box has its cost switches on, so both cost fields are filled to keep them from being
        // the reason for a refusal.
        field(*dialog, "txtNR_KOSTENSTELLE")->setText(QStringLiteral("10"));
        field(*dialog, "txtNR_KOSTENTRAEGER")->setText(QStringLiteral("20"));
        dialog->XX_Speichern();
        EXPECT_EQ(lastMessage(), c.message);
        // A booking gets its ID when it is written, so an ID above 0 and an empty message must go
        // together.
        EXPECT_EQ(booking->ID() > 0, c.message.isEmpty());
        // After a refusal the entry is still open and unsaved, and it is given up before the next
        // row starts.
        if (!c.message.isEmpty())
            dialog->XX_Abbrechen();
    }
    // Of the five rows just the last is stored; the four refused ones leave nothing in the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN")).toInt(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Anna was typed in as the booking's member; another user's program deleted her before "Speichern": the save looks
// her up again and refuses, as the field does, so that no booking names a member nobody holds.
TEST_F(CashAccountingLookups, AMemberAnotherUserDeletedAfterHeWasTypedInIsRefusedAtSpeichern)
{
    auto booking = box->Buchungen()->Add(pattern::StatusNew);
    auto dialog = entry(booking);
    // std::pair deduces two const char pointers from the literals, so texts of different lengths
    // fit into one braced list.
    for (const auto &[name, text] :
         {std::pair{"txtEINNAHMEN", "12,00"}, std::pair{"txtBELEGNR", "1"}, std::pair{"txtBELEGDATUM", "02.03.2026"},
          std::pair{"txtBUCHUNGSTEXT", "Kuchen"}, std::pair{"txtGEGENKONTO", "8400"},
          std::pair{"txtNR_KOSTENSTELLE", "10"}, std::pair{"txtNR_KOSTENTRAEGER", "20"}})
        field(*dialog, name)->setText(QString::fromUtf8(text));
    // Anna still exists at this point, so the field accepts her and the later refusal can only
    // come from the save.
    ASSERT_TRUE(leave(*dialog, "txtMITGLIEDSNUMMER", QStringLiteral("7")));
    {
        // A connection of its own plays the other user's program; it shares the error list, so a
        // failure to open shows in the test's output.
        clsDbLayer other;
        other.setErrors(&errors);
        ASSERT_TRUE(other.OpenIt(basAllgemein::DBLayer()->DBName(), false, true)) << errorText();
        {
            // The guard covers just the DELETE made by hand and ends before the connection is
            // closed.
            const writecheck::TestWrites planted("another user's change, made by hand");
            ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM ADRESSEN WHERE ADR_INR = 42"), {},
                                         QStringLiteral("Test"), QStringLiteral("other")));
        }
        other.CloseIt();
    }
    messages.clear();
    dialog->XX_Speichern();
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Mitglied wurde nicht gefunden, bitte korrigieren Sie Ihre Eingabe."));
    // Cancel() reports that the save was stopped, while the ID of 0 shows that the booking was not
    // written.
    EXPECT_TRUE(dialog->Cancel());
    EXPECT_EQ(booking->ID(), 0);
    dialog->XX_Abbrechen();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN")).toInt(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(CashAccountingLookups, TheBookingsListHandsTheEntryTheLinkedYearAndAMissingYearRefusesTheSave)
{
    fKassenBuchungenGrid list;
    list.setParentObj(box);
    clsDbLayer *seen = nullptr;
    // cmdNeu_Click opens the entry and returns once it is closed, so the script has to look at the
    // list's database and close the form itself.
    formScript = [&seen](QDialog &form) {
        seen = listLayer(field(form, "txtGEGENKONTO"));
        // The cast is not checked at run time; it relies on the list opening an entry derived from
        // forms::EditDialog.
        static_cast<forms::EditDialog &>(form).XX_Abbrechen();
    };
    list.cmdNeu_Click();
    EXPECT_EQ(seen, year->myDbLayer());

    // Linked to a year the client lacks: the voucher date cannot be held to it, so nothing is saved.
    box->setFIBU_BUCHUNGSJAHR(2030);
    // The list keeps the box it was given, so the new link applies to the next entry without
    // another setParentObj.
    box->Apply();
    formScript = [&seen](QDialog &form) {
        seen = listLayer(field(form, "txtGEGENKONTO"));
        for (const auto &[name, text] : {std::pair{"txtBELEGNR", "1"}, std::pair{"txtBELEGDATUM", "02.03.2026"},
                                         std::pair{"txtBUCHUNGSTEXT", "Kuchen"}, std::pair{"txtGEGENKONTO", "8400"}})
            field(form, name)->setText(QString::fromUtf8(text));
        auto &entry = static_cast<forms::EditDialog &>(form);
        entry.XX_Speichern();
        EXPECT_TRUE(entry.Cancel());
        entry.XX_Abbrechen();
    };
    list.cmdNeu_Click();
    // seen still held the year's database from the first entry, so nullptr proves that the second
    // script ran and its list was refused.
    EXPECT_EQ(seen, nullptr);
    // A linked year that cannot be found is recorded as an error, unlike a wrong input, which
    // brings a message and leaves the error list empty.
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN")).toInt(), 0);
}

TEST_F(CashAccountingLookups, TheCashBoxShowsItsClientAndAccountAndTakesItsSwitchesFromTheClient)
{
    // The client's flags changed after the box was saved: tax on, cost objects on, open items off.
    client->setKZBU_UST(true);
    client->Apply();
    box->setKZKOSTENSTELLE(false);
    box->setKZSTEUER(false);
    // The box is stored with both switches off although the client has them on, so the dialog has
    // to correct them.
    box->Apply();

    fKassenDetails dialog;
    dialog.setParentObj(box);
    EXPECT_EQ(label(dialog, "lblFIBU_MANDANTNR"), QStringLiteral("TSV Kasse"));
    EXPECT_EQ(label(dialog, "lblFIBU_KASSENKONTO"), QStringLiteral("Kasse"));
    EXPECT_EQ(listLayer(field(dialog, "txtFIBU_MANDANTNR")), accounting->FIBU_DBLayer());
    EXPECT_EQ(listLayer(field(dialog, "txtFIBU_BUCHUNGSJAHR")), accounting->FIBU_DBLayer());
    // The list of years is narrowed by the client's ID, not by the number 3001 shown in the field.
    EXPECT_EQ(field(dialog, "txtFIBU_BUCHUNGSJAHR")->AuswahlValues(), QVariantList{client->ID()});
    // Clients and years are listed from the accounting's own database, but the cash account comes
    // from the file of the linked year.
    EXPECT_EQ(listLayer(field(dialog, "txtFIBU_KASSENKONTO")), year->myDbLayer());
    // Also holds each switch to being read-only: the user cannot set it, as it follows the client.
    const auto ticked = [&dialog](const char *name) {
        const auto *check = dialog.findChild<basisCheckbox *>(QLatin1String(name));
        EXPECT_TRUE(check->ReadOnly()) << name;
        return check->Value() == QStringLiteral("1");
    };
    EXPECT_TRUE(ticked("chkKZGEGENKONTO"));
    EXPECT_TRUE(ticked("chkKZKOSTENSTELLE"));
    EXPECT_TRUE(ticked("chkKZKOSTENTRAEGER"));
    EXPECT_TRUE(ticked("chkKZSTEUER"));
    // SetUp had turned this switch on, so the dialog also takes switches away when the client does
    // not back them.
    EXPECT_FALSE(ticked("chkKZMITGLIEDSNR"));
    dialog.XX_Speichern();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Read back from the table in both directions: KZSTEUER went from off to on and KZMITGLIEDSNR
    // from on to off, so the save stores the client's view and not the box's old one.
    EXPECT_TRUE(
        conv::CBool(scalar(QStringLiteral("SELECT KZSTEUER FROM KASSE_EINSTELLUNGEN WHERE ID = ?"), {box->ID()})));
    EXPECT_FALSE(
        conv::CBool(scalar(QStringLiteral("SELECT KZMITGLIEDSNR FROM KASSE_EINSTELLUNGEN WHERE ID = ?"), {box->ID()})));

    // A year the client lacks: the account list does not open and the account has no name.
    fKassenDetails other;
    other.setParentObj(box);
    // The field lets 2030 pass although the client lacks that year; the effect shows in the
    // account, which loses its list and its name.
    ASSERT_TRUE(leave(other, "txtFIBU_BUCHUNGSJAHR", QStringLiteral("2030")));
    EXPECT_EQ(listLayer(field(other, "txtFIBU_KASSENKONTO")), nullptr);
    EXPECT_EQ(label(other, "lblFIBU_KASSENKONTO"), QString());
    // Clearing the client turns every switch off and locks year and account, which keep what they hold.
    ASSERT_TRUE(leave(other, "txtFIBU_MANDANTNR", QString()));
    EXPECT_EQ(label(other, "lblFIBU_MANDANTNR"), QString());
    for (const char *name : {"chkKZGEGENKONTO", "chkKZKOSTENSTELLE", "chkKZKOSTENTRAEGER", "chkKZSTEUER"})
        EXPECT_EQ(other.findChild<basisCheckbox *>(QLatin1String(name))->Value(), QStringLiteral("0")) << name;
    EXPECT_TRUE(field(other, "txtFIBU_BUCHUNGSJAHR")->ReadOnly());
    // Locking must not empty the field: 2030 is still there after the client is gone.
    EXPECT_EQ(field(other, "txtFIBU_BUCHUNGSJAHR")->Text(), QStringLiteral("2030"));
    // Given up without saving, so the cleared client does not reach the stored box.
    other.XX_Abbrechen();
}

} // namespace
