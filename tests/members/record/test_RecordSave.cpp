// The member record's commands that write: saving with the change history, a refused and a failing save, a new
// address (blank, with defaults, as a copy) after the duplicate check, cancelling with every new child row, deleting
// with the payer guard, reactivating, and the main club added by a save only.

#include "RecordFixture.h"
#include "UserInput.h"

#include "members/record/bapiTABSTRIP_ABT.h"
#include "pattern/CollectionBase.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

#include <QMenu>
#include <QSignalSpy>

namespace {

using RecordSave = RecordFixture;

// Four pages are filled before a single save, so values typed on pages that are no longer in front
// must reach the record too. The expected list is complete and in alphabetical order: a field
// logged without having been changed fails the test just as a missing one does.
TEST_F(RecordSave, WritesTheEditsOfEveryPageWithHistoryForExactlyTheChangedFields)
{
    openWindow(1);
    showModal([this](fPerson &shown) {
        click("cmdAendern");
        type("txtName2", QStringLiteral("geb. Krause"));
        type("txtStrasse", QStringLiteral("Kirchweg 5"));
        // A page is made only when its tab is first selected, so each selectTab() has to come
        // before typing into a field of that page.
        selectTab(fPerson::TabAdr2);
        type("txtBeruf", QStringLiteral("Lehrerin"));
        selectTab(fPerson::TabMitgl);
        type("txtTEXTFELD1", QStringLiteral("Trainerin"));
        selectTab(fPerson::TabZahl);
        type("txtZAHLART", QStringLiteral("LS"));
        type("txtKONTO_NR", QStringLiteral("123456789"));
        // The clock is moved just before the save so that the stamp of the last edit differs from
        // the stored one and gets its own history entry.
        // AFailingSaveKeepsTheWindowAndTheInputAndTheNextSaveWritesIt leaves the clock alone and
        // expects NAME2 as its only entry.
        platform::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        click("cmdSpeichern");
        EXPECT_TRUE(shown.ReadOnly());
        EXPECT_FALSE(shown.IsDirty());
        click("cmdSchliessen");
    });
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(anna, "NAME2").toString(), QStringLiteral("geb. Krause"));
    EXPECT_EQ(stored(anna, "BERUF").toString(), QStringLiteral("Lehrerin"));
    EXPECT_EQ(stored(anna, "ZAHLART").toString(), QStringLiteral("LS"));
    // The fields typed on the pages, and the save's own stamp of the last edit.
    EXPECT_EQ(historyFields(anna),
              (QStringList{QStringLiteral("BERUF"), QStringLiteral("KONTO_NR"), QStringLiteral("LAST_EDIT"),
                           QStringLiteral("NAME2"), QStringLiteral("STRASSE"), QStringLiteral("TEXTFELD1"),
                           QStringLiteral("ZAHLART")}));
}

// One edit is refused (the empty surname) and one is acceptable (the second name line). The save
// must be all or nothing: the acceptable edit stays in its text box but reaches neither the table
// nor the history.
TEST_F(RecordSave, ARefusedValidationPointsAtTheFieldAndWritesNothing)
{
    openWindow(1);
    showModal([this](fPerson &shown) {
        QSignalSpy finished(&shown, &QDialog::finished);
        click("cmdAendern");
        type("txtName1", QString());
        type("txtName2", QStringLiteral("geb. Krause"));
        // The save is started from the payment page on purpose. The surname lies on another page,
        // so the tab and focus expected below can only come from the refusal leading back to the
        // field at fault.
        selectTab(fPerson::TabZahl);
        click("cmdSpeichern");
        EXPECT_EQ(lastMessage(), QStringLiteral("Das Feld NACHNAME muss gefüllt sein."));
        EXPECT_EQ(shown.tabs()->currentIndex(), fPerson::TabAdr1);
        EXPECT_EQ(shown.focusWidget(), textbox("txtName1")->input());
        EXPECT_FALSE(shown.ReadOnly());
        EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
        // Closing now saves first: refused again, the window stays with the input.
        answers = {platform::vbYes};
        click("cmdSchliessen");
        EXPECT_EQ(finished.count(), 0);
        // Cancelling drops the edits first; with the empty surname still in place the window would
        // ask and refuse once more instead of closing.
        click("cmdAbbrechen");
        click("cmdSchliessen");
    });
    EXPECT_EQ(stored(anna, "NAME1").toString(), QStringLiteral("Becker"));
    EXPECT_TRUE(historyFields(anna).isEmpty());
}

// Two lines of defence guard a date: the field's check on leaving it and the save's own check.
// This test reaches the second one alone, for a member and for a contact, since the birthday is
// required of the member only. 31 February does not exist in any year, so the input can never
// become a date.
TEST_F(RecordSave, AnInvalidBirthdayIsRefusedAndTheStoredOneStays)
{
    const QDateTime birthday = conv::dateTime(QDate(1990, 5, 17));
    // Without a WHERE clause every address gets the same birthday, so one expected value serves
    // both rounds. The list is loaded again afterwards because rows read earlier would still hold
    // the old date.
    execute(QStringLiteral("UPDATE ADRESSEN SET GEBTAG = ?"), {birthday});
    loadList();
    // Anna is a member, Lea a contact; the list is ordered by surname.
    for (const auto &[pos, id] : {std::pair{1, anna}, std::pair{3, lea}}) {
        SCOPED_TRACE(pos);
        openWindow(pos);
        messages.clear();
        showModal([this](fPerson &shown) {
            userinput::open(shown);
            EXPECT_TRUE(userinput::clickButton(shown, "cmdAendern"));
            selectTab(fPerson::TabAdr2);
            // The save takes the date as typed: the field's own check on leaving it is not what this tests.
            EXPECT_TRUE(userinput::typeInto(*textbox("txtGebTag")->textBox(), QStringLiteral("31.02.2020")));
            // Called directly, because a click on the save button could first take the focus from
            // the field, and its check on leaving would then empty the text before the save saw
            // it.
            shown.XX_Speichern();
            // An ASSERT inside the lambda returns from the lambda only. The checks after
            // showModal() still run, so they must hold their own even when this one has failed.
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back().text,
                      QStringLiteral("Das eingegebene Geburtsdatum ist ungültig und kann nicht gespeichert werden."));
            EXPECT_EQ(textbox("txtGebTag")->Text(), QString());
            EXPECT_EQ(shown.focusWidget(), textbox("txtGebTag")->input());
            EXPECT_FALSE(shown.ReadOnly()) << "the window stays in edit state";
            // Saving again with the emptied field keeps the stored birthday too.
            messages.clear();
            // The refused save has emptied the field. An empty birthday is now accepted, but it
            // must not be written as a deletion: the stored date stays and the history gets no
            // GEBTAG entry.
            EXPECT_TRUE(userinput::clickButton(shown, "cmdSpeichern"));
            EXPECT_TRUE(shown.ReadOnly());
            EXPECT_TRUE(userinput::clickButton(shown, "cmdSchliessen"));
        });
        // The streamed text is evaluated only when the expectation fails, that is when there is a
        // message, so front() is not called on an empty container.
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_EQ(stored(id, "GEBTAG").toDateTime(), birthday);
        EXPECT_FALSE(historyFields(id).contains(QStringLiteral("GEBTAG")));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// The counterpart to the test above: here the field itself refuses the date as the focus leaves
// it, with its own message, and empties its text. The save that follows finds an empty field,
// passes without a message and leaves the stored date as it was. A date of the membership is
// tested along with the birthday.
TEST_F(RecordSave, ADateTheFieldRefusesOnLeavingNeverReachesTheRecord)
{
    const QDateTime before = conv::dateTime(QDate(1990, 5, 17));
    execute(QStringLiteral("UPDATE ADRESSEN SET GEBTAG = ?"), {before});
    execute(QStringLiteral("UPDATE ABTEILUNGEN SET KUEND_EING = ?"), {before});
    loadList();
    const auto storedBirthday = [this](qint32 id) { return stored(id, "GEBTAG"); };
    // The notice date belongs to the membership, not to the address, so it is looked up through
    // the address's ADR_INR. Both lookups take the ID of the address, which lets one table of
    // cases hold either of them.
    const auto storedNotice = [this](qint32 id) {
        return scalar(QStringLiteral("SELECT KUEND_EING FROM ABTEILUNGEN WHERE ADR_INR = ?"), {stored(id, "ADR_INR")});
    };
    // Anna is a member (her birthday is required), Lea a contact; the list is ordered by surname.
    const struct
    {
        qint32 pos;
        qint32 id;
        int tab;
        const char *field;
        // Reads the date back from the database. It is called after the window has closed, so it
        // tells what was saved and not what the window shows.
        std::function<QVariant(qint32)> storedValue;
    } cases[] = {
        {1, anna, fPerson::TabAdr2, "txtGebTag", storedBirthday},
        {3, lea, fPerson::TabAdr2, "txtGebTag", storedBirthday},
        {1, anna, fPerson::TabAbt, "txtKUEND_EING", storedNotice},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + " " + c.field);
        openWindow(c.pos);
        messages.clear();
        showModal([&](fPerson &shown) {
            userinput::open(shown);
            EXPECT_TRUE(userinput::clickButton(shown, "cmdAendern"));
            selectTab(c.tab);
            EXPECT_TRUE(userinput::typeAndLeave(*textbox(c.field), QStringLiteral("31.02.2020")));
            // Exactly one message: the check on leaving the field must neither stay silent nor
            // speak twice. The messages are then cleared so that the save can be shown to add
            // none.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages.front().text,
                      QStringLiteral("Dieses Datum ist ungültig. Bitte geben Sie ein gültiges Datum ein."));
            EXPECT_EQ(textbox(c.field)->Text(), QString());
            messages.clear();
            EXPECT_TRUE(userinput::clickButton(shown, "cmdSpeichern"));
            EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
            EXPECT_TRUE(shown.ReadOnly()) << "saved";
            EXPECT_EQ(textbox(c.field)->Text(), QStringLiteral("17.05.1990")) << "the saved record shows it again";
            EXPECT_TRUE(userinput::clickButton(shown, "cmdSchliessen"));
        });
        EXPECT_EQ(c.storedValue(c.id).toDateTime(), before);
    }
    EXPECT_FALSE(historyFields(anna).contains(QStringLiteral("GEBTAG")));
    EXPECT_FALSE(historyFields(lea).contains(QStringLiteral("GEBTAG")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Adding a department turns the page from the first membership to the new one while the first
// still has unsaved input. The edits must be kept with the membership they were typed for: neither
// lost in the switch nor carried over to the new one.
TEST_F(RecordSave, EditsOfTheShownMembershipSurviveAddingAnotherDepartment)
{
    // The department on offer. The menu entry looked for below is named after this row, ART 'A'
    // and NR 7 giving "A7", so the two have to be changed together.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (9707, 'A', 7, "
                           "'Schwimmen', 0, 0, 0, 0, 0)"));
    openWindow(1);
    showModal([this](fPerson &shown) {
        userinput::open(shown);
        EXPECT_TRUE(userinput::clickButton(shown, "cmdAendern"));
        selectTab(fPerson::TabAbt);
        auto *departments = shown.findChild<members::record::bapiTABSTRIP_ABT *>();
        ASSERT_NE(departments, nullptr);
        EXPECT_TRUE(userinput::typeAndLeave(*textbox("txtEintritt"), QStringLiteral("01.03.2020")));
        EXPECT_TRUE(userinput::typeAndLeave(*textbox("txtSTILL_GRND"), QStringLiteral("Verletzung")));
        QAction *swimming = nullptr;
        for (QAction *entry : departments->departmentMenu()->actions())
            if (entry->objectName() == QLatin1String("A7"))
                swimming = entry;
        ASSERT_NE(swimming, nullptr);
        // From here on the page shows membership 2, and the save is clicked with that one in
        // front. The entry date and the reason typed before belong to membership 1, which is out
        // of sight by then.
        swimming->trigger();
        EXPECT_EQ(departments->Pos(), 2) << "the new membership is shown";
        EXPECT_TRUE(userinput::clickButton(shown, "cmdSpeichern"));
        EXPECT_TRUE(shown.ReadOnly());
        EXPECT_TRUE(userinput::clickButton(shown, "cmdSchliessen"));
    });
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const qint32 adrInr = stored(anna, "ADR_INR").toInt();
    // The query is narrowed to department 0, the membership Anna already had, because an
    // unfiltered one could return the row of department 7 just as well.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT EINTRITT FROM ABTEILUNGEN WHERE ADR_INR = ? AND NR_ABTEILUNG = 0"), {adrInr})
            .toDateTime(),
        conv::dateTime(QDate(2020, 3, 1)));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT STILL_GRND FROM ABTEILUNGEN WHERE ADR_INR = ? AND NR_ABTEILUNG = 0"), {adrInr})
            .toString(),
        QStringLiteral("Verletzung"));
    EXPECT_EQ(rowsOf("ABTEILUNGEN", adrInr), 2);
}

// The refusal comes from the database here, after the validation has passed. Three saves are
// tried: by the button, by closing with "Ja", and again once the obstacle is gone. Only the third
// may leave traces.
TEST_F(RecordSave, AFailingSaveKeepsTheWindowAndTheInputAndTheNextSaveWritesIt)
{
    // The trigger aborts every UPDATE on ADRESSEN inside SQLite itself, so the program's own save
    // runs unchanged right up to the statement that fails.
    ASSERT_TRUE(db().ExecuteNative(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ADRESSEN BEGIN SELECT RAISE(ABORT,'gesperrt'); END"), {},
        QStringLiteral("Test"), QStringLiteral("trigger")));
    openWindow(1);
    showModal([this](fPerson &shown) {
        QSignalSpy finished(&shown, &QDialog::finished);
        click("cmdAendern");
        type("txtName2", QStringLiteral("geb. Krause"));
        click("cmdSpeichern");
        EXPECT_GT(errors.Count(), 0);
        EXPECT_FALSE(shown.ReadOnly());
        EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
        EXPECT_TRUE(shown.IsDirty());
        // Closing with "Ja" saves, fails again and keeps the window.
        answers = {platform::vbYes};
        click("cmdSchliessen");
        EXPECT_EQ(finished.count(), 0);
        // The errors of the two failed saves are cleared, so that the count after the next click
        // speaks for that save alone.
        errors.Clear();
        ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse"), {}, QStringLiteral("Test"),
                                       QStringLiteral("trigger")));
        click("cmdSpeichern");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(shown.ReadOnly());
        click("cmdSchliessen");
    });
    EXPECT_EQ(stored(anna, "NAME2").toString(), QStringLiteral("geb. Krause"));
    // A single entry after three attempts: the failed saves must not leave history rows behind, or
    // NAME2 would be listed more than once.
    EXPECT_EQ(historyFields(anna), QStringList{QStringLiteral("NAME2")});
}

// Follows a new address through its whole life: the duplicate check supplies name and birthday,
// the record begins as StatusNew in edit state, and the save turns it into StatusUnchanged. No
// department is chosen at any point, yet one membership is expected at the end, because the save
// adds the main club.
TEST_F(RecordSave, ANewMemberIsCheckedMadeAndSavedWithTheMainClub)
{
    openWindow(1);
    // The answer is laid down before the command is triggered, since the check's dialog runs
    // within the command. The date reads day first: "01.02.1990" is 1 February, as the stored
    // value below confirms.
    answerDuplicateCheck(QStringLiteral("Max"), QStringLiteral("Mustermann"), QStringLiteral("01.02.1990"));
    showModal([this](fPerson &shown) {
        find<QAction>("mnuBlanko")->trigger();
        ASSERT_TRUE(shown.current());
        EXPECT_EQ(shown.current()->Status(), pattern::StatusNew);
        EXPECT_EQ(shown.tabs()->currentIndex(), fPerson::TabAdr1);
        EXPECT_FALSE(shown.ReadOnly());
        EXPECT_EQ(textbox("txtVorname")->Text(), QStringLiteral("Max"));
        EXPECT_EQ(textbox("txtName1")->Text(), QStringLiteral("Mustermann"));
        EXPECT_EQ(shown.current()->GESCHLECHT(), QStringLiteral("M"));
        // This entry is a choice, not a number. The number itself is drawn for the record, and the
        // test finds out which one only by reading the saved row.
        type("txtMITGL_NR", QStringLiteral("Nächst freie Nummer"));
        type("txtStrasse", QStringLiteral("Bahnhofstraße 1"));
        selectTab(fPerson::TabMitgl);
        type("txtFAM_NR", QStringLiteral("7"));
        selectTab(fPerson::TabZahl);
        type("txtZAHLART", QStringLiteral("RE"));
        click("cmdSpeichern");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(shown.current()->Status(), pattern::StatusUnchanged);
        click("cmdSchliessen");
    });
    // The key is not known beforehand, so the row is found by its surname. If nothing was saved,
    // the empty result turns into 0 and the assertion below stops the test before the other
    // queries run with a meaningless key.
    const qint32 adrInr = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1 = 'Mustermann'")).toInt();
    ASSERT_GT(adrInr, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEBTAG FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr}).toDateTime().date(),
              QDate(1990, 2, 1));
    // The lowest number no member holds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MITGL_NR FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr}).toDouble(), 1);
    // The family number as typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FAM_NR FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr}).toInt(), 7);
    EXPECT_EQ(rowsOf("ABTEILUNGEN", adrInr), 1);
}

// The list starts with four addresses, and its count tells what each round did. The same name with
// the same birthday is refused (4), a birthday one day later is accepted (5), cancelling that
// address takes it out again (4), and a check left without entries makes nothing (4).
TEST_F(RecordSave, TheDuplicateCheckStopsAKnownPersonAndACancelMakesNothing)
{
    openWindow(1);
    answerDuplicateCheck(QStringLiteral("Anna"), QStringLiteral("Becker"), QStringLiteral("24.05.1980"));
    window->XX_NeuanlageBlanko();
    EXPECT_EQ(lastMessage(), QStringLiteral("Diese Adresse ist bereits gespeichert."));
    EXPECT_EQ(list->CountAll(), 4);
    // Another birthday is another person.
    answerDuplicateCheck(QStringLiteral("Anna"), QStringLiteral("Becker"), QStringLiteral("25.05.1980"));
    window->XX_NeuanlageBlanko();
    // A new address joins the list as soon as it is begun, before any save. That is why cancelling
    // has to remove it and show the former address again.
    EXPECT_EQ(list->CountAll(), 5);
    window->XX_Abbrechen();
    EXPECT_EQ(list->CountAll(), 4);
    EXPECT_EQ(shownName(), QStringLiteral("Anna Becker"));
    answerDuplicateCheck(QString(), QString(), QString());
    window->XX_NeuanlageBlanko();
    EXPECT_EQ(list->CountAll(), 4);
    EXPECT_TRUE(window->ReadOnly());
}

TEST_F(RecordSave, ACheckWithoutTheRequiredEntriesIsRefused)
{
    openWindow(1);
    QString refused;
    // The script runs while the check's dialog is open. The first OK lacks the birthday and is
    // refused, but the dialog stays, so the second OK can send the same two names again, this time
    // as a non-member.
    dialogScript = [&](QDialog &form) {
        form.findChild<basisTextbox *>(QStringLiteral("txtVorname"))->setText(QStringLiteral("Max"));
        form.findChild<basisTextbox *>(QStringLiteral("txtNachname"))->setText(QStringLiteral("Mustermann"));
        form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // Kept at once, because lastMessage() would give a later message if the rest of the
        // command brought one.
        refused = lastMessage();
        // A non-member needs the surname alone.
        form.findChild<QCheckBox *>()->setChecked(true);
        form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
    window->XX_NeuanlageBlanko();
    EXPECT_EQ(refused,
              QStringLiteral("Bitte geben Sie Vornamen, Nachnamen und ein Geburtsdatum (nur bei Mitgliedern) ein, "
                             "um die Prüfung vornehmen zu können."));
    ASSERT_EQ(list->CountAll(), 5);
    // A contact has no member number, and a birthday that was left out is held as the zero date,
    // so code that reads it has to test for that before using it as a date.
    EXPECT_EQ(window->current()->MITGL_NR(), 0);
    EXPECT_TRUE(conv::isZeroDate(window->current()->GEBTAG()));
}

TEST_F(RecordSave, NewAddressesWithDefaultsAndAsACopy)
{
    // A default value points at its field by the ID in FELDER, so the ID is looked up by column
    // name. The assertion matters: with an invalid ID the default would belong to no field, and
    // the test would fail later for a reason hard to see.
    const QVariant ortField = scalar(QStringLiteral("SELECT ID FROM FELDER WHERE DBFELD = 'ORT'"));
    ASSERT_TRUE(ortField.isValid());
    execute(
        QStringLiteral("INSERT INTO VORBELEGUNGEN (ID, ID_USER, [USER], ID_FELD, WERT) VALUES (9001, 1, 'admin', ?, "
                       "'Vellmar')"),
        {ortField});
    // The application was set up before the default was written, so it has to be reloaded for the
    // new address to pick the value up; the list is loaded again after it.
    application->Reload();
    loadList();
    openWindow(1);
    // Gives Anna something to copy: one communication row, and no honours. The copy is expected to
    // own one such row under its own ADR_INR after the save.
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (9001, ?, 5, "
                           "'anna@example.org')"),
            {stored(anna, "ADR_INR")});
    answerDuplicateCheck(QStringLiteral("Mia"), QStringLiteral("Neumann"), QStringLiteral("03.04.2001"));
    window->XX_NeuanlageVorbelegungen();
    ASSERT_EQ(list->CountAll(), 5);
    EXPECT_EQ(window->current()->Ort(), QStringLiteral("Vellmar"));
    window->XX_Abbrechen();

    answerDuplicateCheck(QStringLiteral("Ben"), QStringLiteral("Becker"), QStringLiteral("06.07.2010"));
    window->XX_NeuanlageKopie();
    ASSERT_EQ(list->CountAll(), 5);
    // The pointer is kept so that the same object can be asked for its status and its new key
    // after the save. Street and child rows come from Anna, while the first name comes from the
    // duplicate check.
    const auto copy = window->current();
    EXPECT_EQ(copy->STRASSE(), QStringLiteral("Lindenweg 3"));
    EXPECT_EQ(copy->VORNAME(), QStringLiteral("Ben"));
    window->XX_Speichern();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(copy->Status(), pattern::StatusUnchanged) << lastMessage().toStdString();
    const QVariant adrInr = copy->ADR_INR();
    EXPECT_EQ(rowsOf("KOMMUNIKATION", adrInr.toInt()), 1);
    EXPECT_EQ(rowsOf("EHRUNGEN", adrInr.toInt()), 0);
}

// "Abbrechen" on a new address shows the address that was shown when it was begun (the one copied), not the first
// of the list.
TEST_F(RecordSave, ACancelledNewAddressLeadsBackToTheAddressItWasBegunFrom)
{
    // Begun from position 2, not 1: a cancel that simply went to the first address would then be
    // told apart from one that goes back.
    openWindow(2);
    ASSERT_EQ(window->current()->NAME1(), QStringLiteral("Schmidt"));
    for (const bool copy : {true, false}) {
        answerDuplicateCheck(QStringLiteral("Ben"), QStringLiteral("Neumann"), QStringLiteral("06.07.2010"));
        if (copy)
            window->XX_NeuanlageKopie();
        else
            window->XX_NeuanlageBlanko();
        ASSERT_EQ(list->CountAll(), 5) << copy;
        click("cmdAbbrechen");
        EXPECT_EQ(list->CountAll(), 4) << copy;
        ASSERT_NE(window->current(), nullptr) << copy;
        EXPECT_EQ(window->current()->NAME1(), QStringLiteral("Schmidt")) << copy;
        EXPECT_EQ(window->Pos(), 2) << copy;
    }
}

// The rows are added straight to the record's collections, without the pages, so that every kind
// of child is covered in one go, including the fee key, which hangs one level deeper under a
// membership.
TEST_F(RecordSave, CancelDropsEveryNewChildRowOfEveryKind)
{
    openWindow(1);
    click("cmdAendern");
    const auto member = window->current();
    const qint32 adrInr = member->ADR_INR();
    member->Ehrungen()->Add(pattern::StatusNew)->setNR_EH(1);
    member->Funktionen()->Add(pattern::StatusNew)->setNR_FU(1);
    member->Merkmale()->Add(pattern::StatusNew)->setNR(1);
    member->Kommunikationen()->Add(pattern::StatusNew)->setKOMTEXT(QStringLiteral("0561 123456"));
    const auto department = member->Abteilungen(-1, -1)->Add(pattern::StatusNew);
    department->setNR_ABTEILUNG(7);
    // Collections count from 1, so Item(1) is the stored membership, not the one just added.
    // Cancelling must therefore also clear new rows below a parent that itself stays.
    member->Abteilungen(-1, -1)->Item(1)->Beitragsschluessel(-1, -1)->Add(pattern::StatusNew)->setNR_BS(1);
    click("cmdAbbrechen");
    EXPECT_TRUE(window->ReadOnly());
    // The next save of the address writes none of them.
    click("cmdAendern");
    type("txtName2", QStringLiteral("geb. Krause"));
    click("cmdSpeichern");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    for (const char *table : {"EHRUNGEN", "FUNKTIONEN", "MERKMALE", "KOMMUNIKATION", "BEITRAGSSCHLUESSEL"})
        EXPECT_EQ(rowsOf(table, adrInr), 0) << table;
    // One is the membership Anna had before; the one begun for department 7 must be gone.
    EXPECT_EQ(rowsOf("ABTEILUNGEN", adrInr), 1);
    EXPECT_EQ(stored(anna, "NAME2").toString(), QStringLiteral("geb. Krause"));
}

TEST_F(RecordSave, DeletingRefusesAPayerAndClosesOnTheLastAddress)
{
    // Makes Anna the payer for Jonas: ZAHL_ADINR holds the payer's ADR_INR. The first value bound
    // is the payer's ID, the second the ID of the address paid for.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = (SELECT ADR_INR FROM ADRESSEN WHERE ID = ?) WHERE ID = ?"),
            {anna, jonas});
    loadList();
    openWindow(1);
    answers = {platform::vbYes};
    click("cmdLoeschen");
    EXPECT_EQ(lastMessage(), QStringLiteral("Dieses Mitglied kann nicht gelöscht werden, da es als Zahler für andere "
                                            "Mitglieder eingetragen ist."));
    EXPECT_TRUE(stored(anna, "ID").isValid());
    answers = {platform::vbNo};
    click("cmdVorblaettern");
    click("cmdLoeschen");
    EXPECT_TRUE(stored(jonas, "ID").isValid());
    // Jonas can go, because being paid for is no obstacle; only paying for others is. The window
    // then falls back to Anna, and the list drops from four to three.
    answers = {platform::vbYes};
    click("cmdLoeschen");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(stored(jonas, "ID").isValid());
    EXPECT_EQ(list->CountAll(), 3);
    EXPECT_EQ(shownName(), QStringLiteral("Anna Becker"));

    list = std::make_shared<clsADRESSEN>();
    list->setParent(application.get());
    // A list of one address: once Lea is deleted there is nothing left to show, so the window has
    // to close by itself, which showModal() reports as Rejected.
    list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE NAME1 = 'Wagner'"));
    openWindow(1);
    const int result = showModal([this](fPerson &) {
        answers = {platform::vbYes};
        click("cmdLoeschen");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(stored(lea, "ID").isValid());
    EXPECT_EQ(list->CountAll(), 0);
}

TEST_F(RecordSave, ADeleteThatFailsKeepsTheAddress)
{
    // The trigger makes the deletion fail in the database after the question was answered with
    // "Ja". List, shown name and status must all be as before, so the address may leave the list
    // only once the database has let it go.
    ASSERT_TRUE(db().ExecuteNative(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ADRESSEN BEGIN SELECT RAISE(ABORT,'gesperrt'); END"), {},
        QStringLiteral("Test"), QStringLiteral("trigger")));
    openWindow(3);
    answers = {platform::vbYes};
    click("cmdLoeschen");
    EXPECT_GT(errors.Count(), 0);
    EXPECT_TRUE(stored(lea, "ID").isValid());
    EXPECT_EQ(list->CountAll(), 4);
    EXPECT_EQ(shownName(), QStringLiteral("Lea Wagner"));
    EXPECT_EQ(window->current()->Status(), pattern::StatusUnchanged);
}

TEST_F(RecordSave, ReactivatingBringsAFormerMemberBack)
{
    // A former member is made of two things, the flag on the address and a leaving date on the
    // membership. Reactivating has to undo both, and it also starts the membership anew with today
    // as the entry date.
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = 1 WHERE ID = ?"), {jonas});
    execute(QStringLiteral("UPDATE ABTEILUNGEN SET AUSTRITT = ? WHERE ADR_INR = ?"),
            {day(2025, 12, 31), stored(jonas, "ADR_INR")});
    list = std::make_shared<clsADRESSEN>();
    list->setParent(application.get());
    // Opened by hand and not by loadList(), as in the other tests with a former member, so that
    // Jonas, flagged by now, stands at position 2.
    list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"), 0, nullptr, true, true);
    openWindow(2);
    answers = {platform::vbYes};
    click("cmdEhemalig");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(stored(jonas, "KZEHEMALIG").toBool());
    const QVariantList membership{stored(jonas, "ADR_INR")};
    EXPECT_TRUE(conv::isZeroDate(
        scalar(QStringLiteral("SELECT AUSTRITT FROM ABTEILUNGEN WHERE ADR_INR = ?"), membership).toDateTime()));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT EINTRITT FROM ABTEILUNGEN WHERE ADR_INR = ?"), membership).toDateTime().date(),
        platform::today());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mitgliederstamm \"Jonas Schmidt\""));
    EXPECT_TRUE(find<QPushButton>("cmdEhemalig")->isHidden());
}

// Looking at a record must not change it. The member is shown, left and shown again with neither a
// membership nor a new edit stamp appearing; only a save, even one without any edit, adds the main
// club and says so.
TEST_F(RecordSave, AMemberWithoutDepartmentGetsTheMainClubOnlyWhenSaved)
{
    const qint32 adrInr = qint32(stored(deniz, "ADR_INR").toInt());
    execute(QStringLiteral("DELETE FROM ABTEILUNGEN WHERE ADR_INR = ?"), {adrInr});
    const QVariant stamp = stored(deniz, "LAENDERUNG");
    loadList();
    openWindow(4);
    selectTab(fPerson::TabAdr1);
    // Deniz is the last of the list, so paging forward stays on this address, and the next click
    // leaves it for the first. Both ways of moving have to go by without writing.
    click("cmdVorblaettern");
    click("cmdErsterSatz");
    EXPECT_EQ(rowsOf("ABTEILUNGEN", adrInr), 0);
    EXPECT_EQ(stored(deniz, "LAENDERUNG"), stamp);
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    click("cmdLetzterSatz");
    click("cmdAendern");
    click("cmdSpeichern");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(rowsOf("ABTEILUNGEN", adrInr), 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.front().text.startsWith(QStringLiteral("Achtung! Dieses Mitglied war nicht dem Hauptverein")))
        << messages.front().text.toStdString();
}

TEST_F(RecordSave, CommandsWithoutTheirRightDoNothing)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = 1 WHERE ID = ?"), {jonas});
    // Takes every right away from every user. Jonas is flagged as a former member beforehand
    // because the command for reactivating applies to former members only.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    list = std::make_shared<clsADRESSEN>();
    list->setParent(application.get());
    list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"), 0, nullptr, true, true);
    openWindow(2);
    // The refusal is the only message: nothing is asked first, so a "Ja" waiting for a question stays unused.
    for (const char *command : {"cmdNeuanlage", "cmdLoeschen", "cmdEhemalig"}) {
        messages.clear();
        answers = {platform::vbYes};
        click(command);
        EXPECT_EQ(messages.size(), 1u) << command;
    }
    EXPECT_EQ(list->CountAll(), 4);
    EXPECT_TRUE(stored(jonas, "ID").isValid());
    EXPECT_TRUE(stored(jonas, "KZEHEMALIG").toBool());
    EXPECT_EQ(window->current()->Status(), pattern::StatusUnchanged);
}

} // namespace
