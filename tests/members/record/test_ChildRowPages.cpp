// The four child-row pages of the member record, one page written once and configured per kind: an entry added and
// edited through its dialog stays in memory until the record is saved, a deletion is written at once; every kind
// leaves its change history.

#include "MemberPagesFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiSTAMM2.h"
#include "members/catalogues/fStammdaten.h"
#include "members/PageToolbar.h"
#include "members/record/ChildRowDialog.h"
#include "members/record/ChildRowKind.h"
#include "members/record/ChildRowPage.h"
#include "platform/DataGrid.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

using members::record::ChildRowDialog;
using members::record::ChildRowPage;

// One row of the table that drives the add, edit and delete test, so the four kinds run through
// the same body and a fifth needs only another row. Table, column and control names are read as
// Latin-1 and the displayed name and typed value as UTF-8, so umlauts belong only in the latter
// two.
struct ChildRowCase
{
    const char *name;
    ChildRowPage *(*create)(QWidget *);
    const char *table;
    const char *numberColumn;
    // Returned as QObject because each kind has its own collection class; the test gets the
    // interface it works with back from the page through ParentObj.
    std::function<std::shared_ptr<QObject>(clsADRESSENItem &)> rows;
    // Both numbers must be known to the kind's catalogue, or the dialog empties the number field.
    // They must also differ, since the edit is recognised by the second number in the table and in
    // the history.
    int first;
    int second;
    const char *firstName;    // the catalogue name the grid shows for the first number
    const char *extraControl; // a further required field, nullptr for none
    // Read only when extraControl is set.
    const char *extraValue;
};

// The numbers of honours, functions and characteristics are the STAMM2 entries of the fixture (EH,
// FU, ME). Communication has no entry there, yet its number 5 has to show as "E-Mail".
const ChildRowCase childRowCases[] = {
    {"honours", &members::record::newEHRGRID, "EHRUNGEN", "NR_EH", [](clsADRESSENItem &m) { return m.Ehrungen(); }, 1,
     2, "Ehrennadel in Silber", "txtEhrungAm", "01.05.2024"},
    {"functions", &members::record::newFunkGrid, "FUNKTIONEN", "NR_FU",
     [](clsADRESSENItem &m) { return m.Funktionen(); }, 1, 2, "Abteilungsleiter", "txtVon", "01.01.2023"},
    {"communication", &members::record::newKOMGRID, "KOMMUNIKATION", "NR",
     [](clsADRESSENItem &m) { return m.Kommunikationen(); }, 5, 1, "E-Mail", "txtWert", "anna.becker@example.de"},
    {"characteristics", &members::record::newMERKGRID, "MERKMALE", "NR",
     [](clsADRESSENItem &m) { return m.Merkmale(); }, 1, 2, "Ehrenamtlich aktiv", nullptr, nullptr},
};

class ChildRowPages : public MemberPagesFixture
{
protected:
    // Answers the entry dialog: the number typed, the further field filled, then "Speichern" or "Abbrechen".
    void scriptEntry(int number, const char *control, const char *value, const char *button = "cmdSpeichern")
    {
        // Only stores the script; it runs when the page opens its dialog, after this method has
        // returned. The captures are therefore by value, and the text pointers must still be valid
        // then, which string literals are.
        formScript = [this, number, control, value, button](QDialog &form) {
            auto &dialog = static_cast<ChildRowDialog &>(form);
            shownReadOnly = dialog.ReadOnly();
            // Setting the text from code moves no focus, so the handler that looks the number up
            // is called by hand. A number of 0 would leave the field untouched.
            if (number > 0) {
                dialog.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QString::number(number));
                dialog.txtNR_LostFocus();
            }
            // With nullptr the further field keeps what the dialog loaded, which is how an edit
            // changes the number alone.
            if (control)
                dialog.findChild<basisTextbox *>(QLatin1String(control))->setText(QString::fromUtf8(value));
            press(dialog, button);
        };
    }

    static void click(ChildRowPage &page, const char *key)
    {
        // Comes back only after the dialog opened by the button has been answered, so a script or
        // answer has to be set before the click.
        members::toolbarButton(page.toolbar(), QLatin1String(key))->click();
    }

    // Holds what the last dialog answered through scriptEntry reported. It keeps its old value
    // when no dialog opens, so only a change from false to true proves that one did.
    bool shownReadOnly = false;
};

// Each kind goes through the whole life of a row: added in memory, saved, edited, saved again,
// deleted. The steps build on each other, so the ASSERTs stop the test before an item that is not
// there is read.
TEST_F(ChildRowPages, EachKindIsAddedEditedAndDeletedWithHistory)
{
    for (const ChildRowCase &c : childRowCases) {
        SCOPED_TRACE(c.name);
        // Read afresh for each kind, so nothing pending from the kind before is carried along. The
        // page is declared after the member and is therefore destroyed before it.
        const auto member = storedMember();
        std::unique_ptr<ChildRowPage> page(c.create(nullptr));
        page->setParentObj(c.rows(*member));
        // A page starts in browse state, where NEW and DEL only answer with a message.
        page->setReadOnly(false);
        const auto rows = page->ParentObj();

        scriptEntry(c.first, c.extraControl, c.extraValue);
        click(*page, "NEW");
        ASSERT_EQ(rows->CountAll(), 1);
        EXPECT_EQ(rows->ItemAt(1)->valueByName(QLatin1String(c.numberColumn)).toInt(), c.first);
        // Column 4 is the catalogue name in all four grids; its key differs by kind, so it is
        // looked up by position.
        EXPECT_EQ(page->grid()->CellText(1, page->grid()->Column(4)->Key()), QString::fromUtf8(c.firstName));
        EXPECT_TRUE(page->IsDirty()) << "kept for the record's save";
        // The row is already in the collection and in the grid, but the table must still be empty
        // until the record is saved.
        EXPECT_EQ(count(QLatin1String(c.table), QStringLiteral("ADR_INR=42")), 0);

        // Saving the member carries the child rows with it; the page itself has no save of its own
        // here.
        member->Apply(nullptr);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(count(QLatin1String(c.table),
                        QStringLiteral("ADR_INR=42 AND %1=?").arg(QLatin1String(c.numberColumn)), {c.first}),
                  1);
        EXPECT_FALSE(page->IsDirty());

        // The double click acts on the current row, so it has to be set first.
        page->grid()->setRow(1);
        scriptEntry(c.second, nullptr, nullptr);
        Q_EMIT page->grid()->DblClick();
        EXPECT_FALSE(shownReadOnly);
        // The edit also waits for the record's save. For honours this turns NR_EH from 1 into 2 in
        // the same row.
        member->Apply(nullptr);
        EXPECT_EQ(count(QLatin1String(c.table),
                        QStringLiteral("ADR_INR=42 AND %1=?").arg(QLatin1String(c.numberColumn)), {c.second}),
                  1);
        // Exactly one entry for the changed number, for honours TABELLE EHRUNGEN, FELD NR_EH and
        // WERTNEU 2.
        EXPECT_EQ(count(QStringLiteral("HISTORY"), QStringLiteral("TABELLE=? AND FELD=? AND WERTNEU=? AND ADR_INR=42"),
                        {QLatin1String(c.table), QLatin1String(c.numberColumn), QString::number(c.second)}),
                  1);

        // The deletion asks first, so the answer is laid ready before the click. No Apply follows,
        // so the empty table below can only come from the click itself.
        answers = {platform::vbYes};
        click(*page, "DEL");
        EXPECT_EQ(rows->CountAll(), 0);
        EXPECT_EQ(count(QLatin1String(c.table), QStringLiteral("ADR_INR=42")), 0) << "deleted at once";
        EXPECT_EQ(count(QStringLiteral("HISTORY"), QStringLiteral("TABELLE=? AND WERTNEU=? AND ADR_INR=42"),
                        {QLatin1String(c.table), QStringLiteral("GELÖSCHT")}),
                  1);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }
}

// A new entry joins the collection before its dialog is answered. If it stayed there after a
// cancel, the record's next save would take it along.
TEST_F(ChildRowPages, ANewEntryNotKeptLeavesTheCollection)
{
    const auto member = storedMember();
    std::unique_ptr<ChildRowPage> page(members::record::newEHRGRID(nullptr));
    page->setParentObj(member->Ehrungen());
    page->setReadOnly(false);

    // "Abbrechen" after choosing: the question, answered No, drops the entry.
    answers = {platform::vbNo};
    // Choosing number 1 counts as an edit, which is why leaving the dialog raises the question.
    scriptEntry(1, nullptr, nullptr, "cmdAbbrechen");
    click(*page, "NEW");
    EXPECT_EQ(member->Ehrungen()->CountAll(), 0);

    // The window's frame acts as "Abbrechen": without edits the new entry leaves at once.
    formScript = [](QDialog &form) { form.reject(); };
    click(*page, "NEW");
    EXPECT_EQ(member->Ehrungen()->CountAll(), 0);
    EXPECT_EQ(page->grid()->RowCount(), 0);
    EXPECT_FALSE(page->IsDirty());
}

TEST_F(ChildRowPages, RefusesWhatTheEntryCannotBe)
{
    const auto member = storedMember();
    std::unique_ptr<ChildRowPage> page(members::record::newKOMGRID(nullptr));
    page->setParentObj(member->Kommunikationen());
    page->setReadOnly(false);

    // An unknown number is refused and emptied; an empty value is the first complaint, the dialog stays open.
    formScript = [](QDialog &form) {
        // 99 is in no catalogue. The handler empties the field, so the save that follows meets a
        // dialog with neither number nor value.
        auto &dialog = static_cast<ChildRowDialog &>(form);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QStringLiteral("99"));
        dialog.txtNR_LostFocus();
        EXPECT_TRUE(dialog.findChild<basisTextbox *>(QStringLiteral("txtNR"))->Text().isEmpty());
        press(dialog, "cmdSpeichern");
        // The refused save is reported as cancelled and the dialog is still open, so the script
        // has to leave it itself.
        EXPECT_TRUE(dialog.Cancel());
        dialog.XX_Abbrechen();
    };
    click(*page, "NEW");
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Diese Nr ist ungültig. bitte geben Sie eine andere Nummer ein oder "
                                               "wählen Sie aus der Auswahlliste."));
    // The number is missing as well, yet the complaint about the value comes first.
    EXPECT_EQ(messages[1].text, QStringLiteral("Sie müssen ein Kommunikationswert eintragen."));
    EXPECT_EQ(member->Kommunikationen()->CountAll(), 0);
}

TEST_F(ChildRowPages, AnHonourAddedToTheCatalogueMeanwhileCanBeChosen)
{
    const auto member = storedMember();
    std::unique_ptr<ChildRowPage> page(members::record::newEHRGRID(nullptr));
    page->setParentObj(member->Ehrungen());
    page->setReadOnly(false);
    QString chosenBefore;
    // One script serves three windows, told apart by object name, because they open inside one
    // another: the entry dialog opens the catalogue, whose NEW opens the details. Each inner call
    // finishes before the outer one goes on.
    formScript = [&chosenBefore](QDialog &form) {
        if (form.objectName() == QLatin1String("fStammdaten")) {
            // The catalogue window, on the honours: a new honour, then closed.
            auto &window = static_cast<members::catalogues::fStammdaten &>(form);
            EXPECT_EQ(window.tabs()->currentIndex(), 0);
            auto *honours = static_cast<members::catalogues::bapiSTAMM2 *>(window.page(0));
            members::toolbarButton(honours->toolbar(), QStringLiteral("NEW"))->click();
            press(window, "cmdSchliessen");
        } else if (form.objectName() == QLatin1String("fSTAMM2Details")) {
            // The fixture holds honours 1 and 2, so 3 is free.
            form.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QStringLiteral("3"));
            form.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(QStringLiteral("Ehrenmitglied"));
            press(form, "cmdSpeichern");
        } else {
            auto &dialog = static_cast<ChildRowDialog &>(form);
            dialog.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QStringLiteral("2"));
            dialog.txtNR_LostFocus();
            auto *combo = dialog.findChild<basisTextbox *>(QStringLiteral("txtEhrung"));
            chosenBefore = combo->TagValue();
            dialog.combo_ButtonClick();
            EXPECT_EQ(combo->TagValue(), chosenBefore) << "the choice stays";
            // With the list loaded before the catalogue was opened, 3 would be unknown and the
            // field emptied; it is accepted only if the list was read again.
            dialog.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QStringLiteral("3"));
            dialog.txtNR_LostFocus();
            press(dialog, "cmdSpeichern");
        }
    };
    click(*page, "NEW");
    EXPECT_EQ(chosenBefore, QStringLiteral("2"));
    ASSERT_EQ(member->Ehrungen()->CountAll(), 1);
    EXPECT_EQ(member->Ehrungen()->Item(1)->NR_EH(), 3);
    EXPECT_EQ(member->Ehrungen()->Item(1)->Ehrung(), QStringLiteral("Ehrenmitglied"));
}

TEST_F(ChildRowPages, BrowseStateOnlyShows)
{
    execute(QStringLiteral("INSERT INTO MERKMALE (ID, ADR_INR, NR) VALUES (1, 42, 1)"));
    const auto member = storedMember();
    std::unique_ptr<ChildRowPage> page(members::record::newMERKGRID(nullptr));
    page->setParentObj(member->Merkmale());
    // Browse state is the state a page has before anyone calls setReadOnly, so nothing is set
    // here.
    ASSERT_TRUE(page->ReadOnly());

    for (const char *key : {"NEW", "DEL"}) {
        // Cleared in each round, so the message checked belongs to this key and not to the one
        // before.
        messages.clear();
        click(*page, key);
        EXPECT_EQ(lastMessage(), QStringLiteral("Sie sind im Lesemodus, bitte wechseln Sie erst in den "
                                                "Bearbeitungsmodus."));
    }
    page->grid()->setRow(1);
    // The script types 2 and presses save all the same; the row has to keep its 1 in memory and in
    // the table.
    scriptEntry(2, nullptr, nullptr);
    Q_EMIT page->grid()->DblClick();
    EXPECT_TRUE(shownReadOnly) << "the dialog of a record in browse state changes nothing";
    EXPECT_EQ(member->Merkmale()->Item(1)->NR(), 1);
    EXPECT_EQ(count(QStringLiteral("MERKMALE")), 1);
}

TEST_F(ChildRowPages, DeletingAStoredRowNeedsTheRightToChange)
{
    // Created without any right, unlike the fixture's login, which holds 102 and 104.
    createUser(QStringLiteral("ohnerecht"));
    execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, ART) VALUES (1, 42, 1, 'E')"));
    application->setLOGIN(QStringLiteral("ohnerecht"));
    const auto member = storedMember();
    std::unique_ptr<ChildRowPage> page(members::record::newEHRGRID(nullptr));
    page->setParentObj(member->Ehrungen());
    page->setReadOnly(false);
    page->grid()->setRow(1);
    // The question would be answered Yes, so a row that survives was kept for want of the right
    // and not by the answer.
    answers = {platform::vbYes};
    click(*page, "DEL");
    EXPECT_EQ(count(QStringLiteral("EHRUNGEN")), 1);
    EXPECT_EQ(member->Ehrungen()->CountAll(), 1);
}

// A delete the database refuses keeps the row as it was: the record's next save leaves it stored.
TEST_F(ChildRowPages, ARefusedDeleteKeepsTheRowForTheNextSave)
{
    execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, ART) VALUES (1, 42, 1, 'E')"));
    // RAISE(ABORT) makes SQLite fail the DELETE and undo that statement, which gives a refusal by
    // the database although the user holds the right.
    ASSERT_TRUE(db().ExecuteNative(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON EHRUNGEN BEGIN SELECT RAISE(ABORT,'gesperrt'); END"), {},
        QStringLiteral("Test"), QStringLiteral("trigger")));
    const auto member = storedMember();
    std::unique_ptr<ChildRowPage> page(members::record::newEHRGRID(nullptr));
    page->setParentObj(member->Ehrungen());
    page->setReadOnly(false);
    page->grid()->setRow(1);
    answers = {platform::vbYes};
    click(*page, "DEL");
    EXPECT_GT(errors.Count(), 0);
    // Emptied so that the check after the save sees only errors of that save.
    errors.Clear();
    ASSERT_EQ(member->Ehrungen()->CountAll(), 1);
    // A row still marked as deleted would be removed by the next save, so the mark must be taken
    // back when the delete fails.
    EXPECT_EQ(member->Ehrungen()->Item(1)->Status(), pattern::StatusUnchanged);

    // Without the trigger a forgotten mark would now succeed in deleting the row, and the final
    // count would show it.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    // Gives the record a change of its own to save.
    member->setTITEL(QStringLiteral("Dr."));
    member->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("EHRUNGEN")), 1);
}

} // namespace
