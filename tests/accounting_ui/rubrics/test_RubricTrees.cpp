// The rubric trees of a year edited in place: new groups and lines from the menu, renaming by the label, deleting
// with the subtree, the budget tree rebuilt from the profit and loss, the chooser, and the list of evaluations.

#include "RubricScreensFixture.h"

#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/conFIBUAUSWERTUNGEN.h"
#include "accounting/rubrics/fFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/fFIBUAuswertungsrubrikenAuswahl.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/DataGrid.h"
#include "WriteCheck.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

using namespace accounting::rubrics;

// Edits the trees through the rubric controls and compares the result as outlines, as rows of
// AUSWERTUNGSGRUPPEN, or as read by a second dialog. addBelow carries most tests: it prepares the
// menu for a node, triggers an action and names the new current node, and the changed label is
// what saves the name. Nodes are found by their text, so names within a tree must be unique for
// the tests to hit the right one. Questions are answered in advance through answers, set just
// before the action that asks. A derived fixture withholds the master data right, and the last
// test fills the list of evaluations from planted rows.
class RubricTrees : public RubricScreensFixture
{
protected:
    // Adds a rubric from the menu below the node with that text and names it as the user does on the label.
    QTreeWidgetItem *addBelow(bapiFIBUAuswertungsrubriken &control, const QString &parent, bool group,
                              const QString &name)
    {
        QTreeWidgetItem *below = node(*control.Tree(), parent);
        EXPECT_NE(below, nullptr) << parent.toStdString();
        // EXPECT does not stop the function, so a missing node is caught here before it is used.
        // preparePopUp also returns false where no menu is offered, as in the chooser.
        if (!below || !control.preparePopUp(below))
            return nullptr;
        control.PopUp()->findChild<QAction *>(group ? "mnuPopUpUntergruppe" : "mnuPopUpAuswertung")->trigger();
        QTreeWidgetItem *added = control.Tree()->currentItem();
        // If the parent is still the current node, nothing was added, and setting the text would
        // rename the parent.
        if (added && added != below)
            added->setText(0, name);
        return added;
    }

    // The name as the database holds it, not as the label shows it; an unknown ID gives an empty
    // string.
    QString storedName(qint32 id)
    {
        return yearValue(QStringLiteral("SELECT NAME FROM AUSWERTUNGSGRUPPEN WHERE ID = ?"), {id}).toString();
    }
};

TEST_F(RubricTrees, ATreeGrowsThreeLevelsDeepFromTheMenuAndIsNamedOnItsLabels)
{
    fFIBUAuswertungsrubriken dialog;
    dialog.setParentObj(previous);
    bapiFIBUAuswertungsrubriken &guv = *dialog.GUV();
    const QString top = guv.Tree()->topLevelItem(0)->text(0);

    // Each call looks up its parent by the name the previous one gave, so a rename that failed
    // would break the next step.
    addBelow(guv, top, true, QStringLiteral("Erlöse"));
    addBelow(guv, QStringLiteral("Erlöse"), true, QStringLiteral("Sport"));
    QTreeWidgetItem *line = addBelow(guv, QStringLiteral("Sport"), false, QStringLiteral("Beiträge"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NE(line, nullptr);

    // What the year holds, read again by a new dialog.
    fFIBUAuswertungsrubriken again;
    // Makes the year read its rubrics anew; otherwise the second dialog could show objects still
    // held in memory instead of the stored rows.
    previous->Reload_Auswertungsgruppen();
    again.setParentObj(previous);
    // outline indents two spaces per level, so the six spaces before "Beiträge" stand for three
    // levels below the top.
    EXPECT_EQ(outline(*again.GUV()->Tree()), QStringList({top, QStringLiteral("  Erlöse"), QStringLiteral("    Sport"),
                                                          QStringLiteral("      Beiträge")}));
    const auto stored = again.GUV()->Tree()->rubricOf(node(*again.GUV()->Tree(), QStringLiteral("Beiträge")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ART(), 1);
    EXPECT_EQ(stored->TYP(), RubricLine);
    // One dot for each level below the top rubric: "Erlöse" has one, "Sport" two, "Beiträge"
    // three.
    EXPECT_EQ(stored->Key().count(QLatin1Char('.')), 3);

    // An evaluation line holds no rubrics: its menu offers none.
    ASSERT_TRUE(guv.preparePopUp(line));
    // The menu itself still opens for a line, as preparePopUp returned true; the two adding
    // actions are merely disabled.
    EXPECT_FALSE(guv.PopUp()->findChild<QAction *>("mnuPopUpUntergruppe")->isEnabled());
    EXPECT_FALSE(guv.PopUp()->findChild<QAction *>("mnuPopUpAuswertung")->isEnabled());
}

TEST_F(RubricTrees, AnEmptyNameKeepsTheRubricAndAnyOtherIsSavedAtOnce)
{
    fFIBUAuswertungsrubriken dialog;
    dialog.setParentObj(previous);
    bapiFIBUAuswertungsrubriken &guv = *dialog.GUV();
    QTreeWidgetItem *added = addBelow(guv, guv.Tree()->topLevelItem(0)->text(0), true, QStringLiteral("Erlöse"));
    // addBelow leaves the new node current, so the selected ID is that of "Erlöse".
    const qint32 id = guv.SelectedItemID();
    ASSERT_GT(id, 0);

    // Changing the label in code runs the same handling as editing it. The empty text is replaced
    // by the old name, and the stored name stays as it was.
    added->setText(0, QString());
    EXPECT_EQ(added->text(0), QStringLiteral("Erlöse"));
    EXPECT_EQ(storedName(id), QStringLiteral("Erlöse"));
    added->setText(0, QStringLiteral("Einnahmen"));
    EXPECT_EQ(storedName(id), QStringLiteral("Einnahmen"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(RubricTrees, AGroupGoesWithItsSubtreeButAStandardRubricStays)
{
    fFIBUAuswertungsrubriken dialog;
    dialog.setParentObj(previous);
    bapiFIBUAuswertungsrubriken &guv = *dialog.GUV();
    QTreeWidgetItem *top = guv.Tree()->topLevelItem(0);
    addBelow(guv, top->text(0), true, QStringLiteral("Erlöse"));
    addBelow(guv, QStringLiteral("Erlöse"), false, QStringLiteral("Beiträge"));
    addBelow(guv, top->text(0), true, QStringLiteral("Aufwand"));
    const auto count = [this] {
        return yearValue(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 1")).toInt();
    };
    // The standard top rubric plus "Erlöse", "Beiträge" and "Aufwand" make four.
    ASSERT_EQ(count(), 4);

    // "No" deletes nothing.
    guv.Tree()->setCurrentItem(node(*guv.Tree(), QStringLiteral("Erlöse")));
    answers = {platform::vbNo};
    guv.XX_Delete();
    EXPECT_EQ(count(), 4);

    answers = {platform::vbYes};
    guv.XX_Delete();
    // Deleting "Erlöse" takes its line "Beiträge" with it, so four rows become two: the top rubric
    // and "Aufwand".
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(outline(*guv.Tree()), QStringList({top->text(0), QStringLiteral("  Aufwand")}));

    guv.Tree()->setCurrentItem(top);
    // Yes is scripted so that only the rubric's standing as a standard entry can prevent the
    // deletion. The refusal is a message, and the error list stays empty.
    answers = {platform::vbYes};
    guv.XX_Delete();
    EXPECT_EQ(lastMessage(), QStringLiteral("Eintrag ist ein Standardeintrag und kann somit nicht gelöscht werden."));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(RubricTrees, TheBudgetTreeIsRebuiltFromTheProfitAndLossAfterTheQuestion)
{
    fFIBUAuswertungsrubriken dialog;
    dialog.setParentObj(previous);
    bapiFIBUAuswertungsrubriken &guv = *dialog.GUV();
    addBelow(guv, guv.Tree()->topLevelItem(0)->text(0), true, QStringLiteral("Erlöse"));
    addBelow(guv, QStringLiteral("Erlöse"), false, QStringLiteral("Beiträge"));
    auto *copyOnGuv = guv.findChild<QPushButton *>(QStringLiteral("cmdUebernahme"));
    // The profit and loss is the source of the copy, so its own button is disabled while the
    // budget's offers "HH aus GUV".
    EXPECT_FALSE(copyOnGuv->isEnabled());
    EXPECT_EQ(copyOnGuv->text(), QStringLiteral("GUV aus GUV"));

    bapiFIBUAuswertungsrubriken &budget = *dialog.HH();
    // Taken before the copy, so the outlines below also show that the budget keeps the name of its
    // own top rubric.
    const QString budgetTop = budget.Tree()->topLevelItem(0)->text(0);
    EXPECT_EQ(budget.findChild<QPushButton *>(QStringLiteral("cmdUebernahme"))->text(), QStringLiteral("HH aus GUV"));
    answers = {platform::vbNo};
    budget.cmdUebernahme_Click();
    // After No the budget tree still consists of its top rubric alone.
    EXPECT_EQ(outline(*budget.Tree()), QStringList({budgetTop}));

    answers = {platform::vbYes};
    budget.cmdUebernahme_Click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The copied branch hangs below the budget's top rubric with its levels intact.
    EXPECT_EQ(outline(*budget.Tree()),
              QStringList({budgetTop, QStringLiteral("  Erlöse"), QStringLiteral("    Beiträge")}));
}

class RubricTreesWithoutRight : public RubricTrees
{
protected:
    // The base SetUp asks this before granting the right. It is called from SetUp and not from a
    // constructor, so the override takes effect.
    bool grantRubricRight() const override { return false; }
};

TEST_F(RubricTreesWithoutRight, OnlyWhoKeepsTheMasterDataReplacesATree)
{
    fFIBUAuswertungsrubriken dialog;
    dialog.setParentObj(previous);
    addBelow(*dialog.GUV(), dialog.GUV()->Tree()->topLevelItem(0)->text(0), true, QStringLiteral("Erlöse"));
    // With Yes ready for any question, a tree left unchanged can be put down to the missing right.
    answers = {platform::vbYes};
    dialog.PI()->cmdUebernahme_Click();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(lastMessage().indexOf(QStringLiteral("Recht")), -1) << lastMessage().toStdString();
    EXPECT_EQ(dialog.PI()->Tree()->topLevelItem(0)->childCount(), 0);
    // The one row with ART 4 is the plan/actual tree's top rubric, so nothing was copied into the
    // database either.
    EXPECT_EQ(yearValue(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 4")).toInt(), 1);
}

TEST_F(RubricTrees, TheChooserOffersAnyRubricAndPreselectsTheAccountsLine)
{
    fFIBUAuswertungsrubriken editor;
    editor.setParentObj(previous);
    addBelow(*editor.GUV(), editor.GUV()->Tree()->topLevelItem(0)->text(0), true, QStringLiteral("Erlöse"));
    addBelow(*editor.GUV(), QStringLiteral("Erlöse"), false, QStringLiteral("Beiträge"));
    // The line was added last and is still current, so this is the ID of "Beiträge".
    const qint32 line = editor.GUV()->SelectedItemID();

    fFIBUAuswertungsrubrikenAuswahl chooser;
    // The kind of tree and the ID to preselect are set before the year is handed over, so that
    // both are known when the chooser receives its data.
    chooser.setTyp(1);
    chooser.setAktuelleAuswahlID(line);
    chooser.setParentObj(previous);
    EXPECT_EQ(chooser.SelectedItemID(), line);
    EXPECT_EQ(chooser.SelectedItemText(), QStringLiteral("Beiträge"));
    // The chooser edits nothing: no menu, no copy button.
    EXPECT_FALSE(chooser.Tree()->preparePopUp(chooser.Tree()->Tree()->currentItem()));
    EXPECT_FALSE(chooser.findChild<QPushButton *>(QStringLiteral("cmdUebernahme"))->isVisible());

    click(chooser, "cmdOK");
    // Cancel tells the caller which button closed the chooser: false after cmdOK, true after
    // cmdAbbrechen. The same object is used for both, so the second click must overwrite the first
    // result.
    EXPECT_FALSE(chooser.Cancel());
    chooser.Tree()->Tree()->setCurrentItem(node(*chooser.Tree()->Tree(), QStringLiteral("Erlöse")));
    EXPECT_EQ(chooser.SelectedItemText(), QStringLiteral("Erlöse"));
    click(chooser, "cmdAbbrechen");
    EXPECT_TRUE(chooser.Cancel());
}

} // namespace

// The list of evaluations shows the name of every definition of the year (taken over with the old data: no screen
// makes one yet); the own evaluations' toolbar waits for their screens.
TEST_F(RubricTrees, TheListOfEvaluationsShowsTheNamesOfTheDefinitions)
{
    {
        // The rows go in by direct statement, so they are announced as test writes for as long as
        // this block lasts.
        const writecheck::TestWrites planted("evaluation definitions planted by statement");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(
            QStringLiteral("INSERT INTO AUSWERTUNGEN (ID, TYP, NAME, ART) VALUES (1, 1, 'Bilanz', 1), (2, 1, "
                           "'Gewinn und Verlust', 2)"),
            {}, QStringLiteral("Test"), QStringLiteral("definitions")));
    }
    accounting::rubrics::conFIBUAUSWERTUNGEN list;
    // The list is given the client, while the definitions it is compared with come from the
    // application's open year.
    list.setParentObj(application->MyMandant());
    const auto definitions = application->MyBuchungsjahr()->AuswertungenFest();
    // Makes sure both planted rows were read; with no definitions the loop below would pass
    // without comparing anything.
    ASSERT_EQ(definitions->CountAll(), 2);
    auto *standard = list.findChild<platform::DataGrid *>(QStringLiteral("GridEXFest"));
    ASSERT_NE(standard, nullptr);
    ASSERT_EQ(standard->RowCount(), definitions->CountAll());
    // Grid rows and definitions both count from 1, so the comparison also requires the same order.
    for (int row = 1; row <= standard->RowCount(); ++row)
        EXPECT_EQ(standard->CellText(row, QStringLiteral("NAME")), definitions->Item(row)->NAME()) << row;
    // Each of the four actions must exist in the toolbar and be disabled.
    for (const char *button : {"NEW", "PROP", "DEL", "PRINT"})
        EXPECT_FALSE(list.findChild<QAction *>(QLatin1String(button))->isEnabled()) << button;
}
