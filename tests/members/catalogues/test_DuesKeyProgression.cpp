// The dues-key progression dialog: the rules with the row for a new rule, whose keys must both be chosen before it
// is taken, rules changed in place, saved together by "Speichern", dropped by "Nein" to the closing question, a
// deletion written at once, and a user without right 119 who only sees the rules.

#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiBSFORTSCHREIBUNG.h"
#include "members/catalogues/fBSFortschreibung.h"
#include "platform/DataGrid.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>

namespace {

using members::catalogues::bapiBSFORTSCHREIBUNG;
using members::catalogues::fBSFortschreibung;

// Tests the progression dialog on three states that must be kept apart: the fields of the current
// row, the loaded rules in the application, and the table BSFORTSCHREIBUNG. A chosen key changes a
// loaded rule at once, a new row becomes a loaded rule only when it is taken, and the table
// follows when the dialog is saved. Deleting is the exception and reaches the table immediately.
// The cases therefore compare CountAll() or Item() with storedRules() before and after saving or
// closing.
class DuesKeyProgression : public UsersClubFixture
{
protected:
    // The numbers 7, 8 and 1200 have different lengths, which the four-digit display needs. One
    // rule, 7 to 8, is stored, so both counts start at 1.
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        execute(QStringLiteral("DELETE FROM STAMM1 WHERE ART = 'B'"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(9007, 'B', 7, 'Jugend', 0, 0, 0, 0, 0, 0), "
                               "(9008, 'B', 8, 'Erwachsene', 0, 0, 0, 0, 0, 0), "
                               "(9012, 'B', 1200, 'Senioren', 0, 0, 0, 0, 0, 0)"));
        execute(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (9500, 7, 8)"));
    }

    // Reload() comes after the rows and the user are in place. Without right 119 in the list the
    // dialog shows the rules but has no row for a new one.
    void open(std::initializer_list<qint32> rights = {119})
    {
        createUser(QStringLiteral("admin"), rights);
        application->Reload();
        dialog = std::make_unique<fBSFortschreibung>();
        dialog->setParentObj(application->BSFortschreibung());
        page = dialog->page();
    }

    // True gives the field of the key a rule starts from, false the field of the key it leads to.
    basisTextbox *keyField(bool from) const
    {
        return page->findChild<basisTextbox *>(from ? QStringLiteral("txtVonBS") : QStringLiteral("txtNachBS"));
    }

    // Chooses a key in the field of one side for the current row; 0 chooses nothing.
    void choose(bool from, qint32 nr)
    {
        if (nr > 0) {
            QComboBox *combo = keyField(from)->comboBox();
            // Setting the index passes the choice on as the combo's change signal would for a
            // user. A number missing from the list gives -1 from findData(), which clears the
            // selection instead of choosing a key.
            combo->setCurrentIndex(combo->findData(qint64(nr)));
        }
    }

    // Rows count from 1 and the row for a new rule is the last one: with one rule it is row 2. The
    // row count is read on each call, so this still holds after a rule was added.
    void goToNewRow() { page->Grid()->setRow(page->Grid()->RowCount()); }

    // Reads the table, so rules that are taken but not yet saved are not counted.
    qint32 storedRules() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BSFORTSCHREIBUNG")).toInt(); }

    void TearDown() override
    {
        // The dialog works on the application's rules and is destroyed before the base fixture
        // cleans up.
        dialog.reset();
        UsersClubFixture::TearDown();
    }

    std::unique_ptr<fBSFortschreibung> dialog;
    bapiBSFORTSCHREIBUNG *page = nullptr;
};

TEST_F(DuesKeyProgression, ListsTheRulesAndTheKeysWithFourDigits)
{
    open();
    // The rule and the row for a new one.
    ASSERT_EQ(page->Grid()->RowCount(), 2);
    // The columns "Von BS" and "Nach BS" show the name of a key, while BSNR_VON and BSNR_BIS hold
    // its number.
    EXPECT_EQ(page->Grid()->CellText(1, QStringLiteral("Von BS")), QStringLiteral("Jugend"));
    EXPECT_EQ(page->Grid()->CellText(1, QStringLiteral("BSNR_BIS")), QStringLiteral("8"));
    EXPECT_EQ(page->Grid()->CellText(2, QStringLiteral("BSNR_VON")), QString());
    QComboBox *keys = keyField(true)->comboBox();
    ASSERT_EQ(keys->count(), 3);
    // 7 is padded to 0007, and 1200 already has four digits and stays as it is.
    EXPECT_EQ(keys->itemText(0), QStringLiteral("[0007] Jugend"));
    EXPECT_EQ(keys->itemText(2), QStringLiteral("[1200] Senioren"));
}

TEST_F(DuesKeyProgression, TheNewRowIsTakenOnlyWithBothKeys)
{
    open();
    const struct
    {
        // A 0 leaves that side unchosen. The complete rule is the last case, because its dialog
        // must survive the loop to be saved afterwards.
        qint32 from, to;
        bool taken;
    } cases[] = {{7, 0, false}, {0, 8, false}, {8, 1200, true}};
    for (const auto &c : cases) {
        messages.clear();
        // Taken per round, as it is also the base for the position of the new rule.
        const qint32 before = page->ParentObj()->CountAll();
        goToNewRow();
        ASSERT_TRUE(page->onNewRow());
        choose(true, c.from);
        choose(false, c.to);
        page->findChild<QPushButton *>(QStringLiteral("cmdZeileUebernehmen"))->click();
        if (c.taken) {
            EXPECT_TRUE(messages.empty()) << c.from << c.to;
            EXPECT_EQ(page->ParentObj()->CountAll(), before + 1);
            // Items count from 1 and a taken rule is appended: with one rule before, the new one
            // is Item(2).
            EXPECT_EQ(page->ParentObj()->Item(before + 1)->BSNR_BIS(), c.to);
        } else {
            EXPECT_EQ(lastMessage(), QStringLiteral("Bitte vervollständigen Sie Ihre Eingaben.")) << c.from << c.to;
            EXPECT_EQ(page->ParentObj()->CountAll(), before);
            // The begun row goes with its dialog; the next case starts in a new one.
            dialog = std::make_unique<fBSFortschreibung>();
            // The new dialog gets the same loaded rules as before, and the page pointer has to
            // follow because it belonged to the old dialog.
            dialog->setParentObj(application->BSFortschreibung());
            page = dialog->page();
        }
    }
    // Nothing is written before "Speichern".
    EXPECT_EQ(storedRules(), 1);
    dialog->XX_Speichern();
    // Cancel() would be true if the closing had been called off; after saving it must be false and
    // the dialog accepted.
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(storedRules(), 2);
    // Also checks that the row carries the name of the user created by open().
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BSFORTSCHREIBUNG WHERE BSNR_VON = 8 AND BSNR_BIS = 1200 AND "
                                    "LUSER = 'admin'"))
                  .toInt(),
              1);
}

TEST_F(DuesKeyProgression, ARuleTakesAChosenKeyAtOnceAndIsSavedWithTheDialog)
{
    open();
    page->Grid()->setRow(1);
    // For an existing rule the choice alone is enough: the loaded rule changes from 8 to 1200
    // without the button a new row needs.
    choose(false, 1200);
    EXPECT_EQ(page->ParentObj()->Item(1)->BSNR_BIS(), 1200);
    EXPECT_EQ(page->Grid()->CellText(1, QStringLiteral("Nach BS")), QStringLiteral("Senioren"));
    EXPECT_TRUE(dialog->IsDirty());
    // The table still has the old 8 here, which shows that the change so far lives in the loaded
    // rule only.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BSNR_BIS FROM BSFORTSCHREIBUNG WHERE ID = 9500")).toInt(), 8);
    dialog->XX_Speichern();
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BSNR_BIS FROM BSFORTSCHREIBUNG WHERE ID = 9500")).toInt(), 1200);
}

TEST_F(DuesKeyProgression, NoToTheClosingQuestionDropsNewRulesButNotADeletion)
{
    open();
    for (const auto &[from, to] : {std::pair{8, 1200}, std::pair{1200, 7}}) {
        goToNewRow();
        choose(true, from);
        choose(false, to);
        // Takes the row directly through the page. It must succeed before the next round, since
        // goToNewRow() relies on a fresh last row.
        ASSERT_TRUE(page->DataToBapi());
    }
    // Row 1 is the stored rule; the two new ones come after it. After its deletion the table is
    // empty while the two unsaved rules are still loaded.
    page->Grid()->setRow(1);
    answers = {platform::vbYes};
    page->XX_Loeschen();
    EXPECT_EQ(storedRules(), 0);
    answers = {platform::vbNo};
    dialog->XX_Schliessen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre "
                                            "Daten speichern?"));
    // No removes both new rules from the loaded list and does not bring back the deleted one, so
    // both counts end at 0.
    EXPECT_EQ(application->BSFortschreibung()->CountAll(), 0);
    EXPECT_EQ(storedRules(), 0);
}

TEST_F(DuesKeyProgression, CancelToTheClosingQuestionKeepsTheDialogAndYesSavesTheNewRule)
{
    open();
    goToNewRow();
    choose(true, 8);
    choose(false, 1200);
    ASSERT_TRUE(page->DataToBapi());
    // Shown first, because the checks on isVisible() would otherwise say nothing about the
    // closing.
    dialog->show();
    answers = {platform::vbCancel};
    // Closing by reject() also leads to the question. Cancel keeps the dialog open and the rule
    // loaded: 2 rules in memory, 1 in the table.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Cancel());
    EXPECT_EQ(application->BSFortschreibung()->CountAll(), 2);
    EXPECT_EQ(storedRules(), 1);
    answers = {platform::vbYes};
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    // Although reject() was called, the Yes saves the rule and ends the dialog as accepted, so a
    // caller can tell it from dropped changes.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(storedRules(), 2);
}

TEST_F(DuesKeyProgression, WithoutRight119TheRulesAreOnlyShown)
{
    // The empty braces pass an empty list of rights; leaving the argument out would give the
    // default with 119.
    open({});
    EXPECT_EQ(page->Grid()->RowCount(), 1);
    EXPECT_TRUE(page->toolbar()->isHidden());
    EXPECT_FALSE(keyField(true)->isEnabled());
    // With the Yes waiting, only the missing right can keep the rule from being deleted.
    answers = {platform::vbYes};
    page->Grid()->setRow(1);
    page->XX_Loeschen();
    EXPECT_EQ(storedRules(), 1);
}

} // namespace
