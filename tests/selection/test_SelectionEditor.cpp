// The selection editor: a selection of two levels with criteria and a pick built through the screens, saved and
// counted; edited again; the closing question, a standard selection and a missing title; the search of the picks by
// name and number.

#include "SelectionScreensFixture.h"

#include "controls/fAuswahlPicker.h"
#include "platform/DataGrid.h"
#include "selection/bapiSEL_MANUELL.h"
#include "selection/bapiSEL_SELEKTION.h"
#include "selection/SelectionCount.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using selectionscreens::fSelektion;

// Drives the selection editor without a user: a test adds a new item to selections, sets its
// FILTER, puts the clicks into editorScript and then calls editSelection, which runs that script
// on the open editor. Names, criteria and answers the dialogs will ask for wait in inputs,
// criterionScripts and answers, so they have to be queued before the click that uses them. What
// happened is read from the return value and messages, and from the database through
// storedSelections and scalar. The search of the picks is tested on its page alone, outside the
// editor.
class SelectionEditor : public SelectionScreensFixture
{
protected:
    // Titles, adds the levels "Berlin" (ORT = Berlin, joined by OR) and "Schu" (NAME1 contains "Schu") and picks
    // Koch by hand, then saves.
    void buildTwoLevels(fSelektion &editor)
    {
        typeInto(editor, "txtTITEL", QStringLiteral("Berlin und Schu"));
        // Both names are queued before the first click: cmdNeueEbene takes "Berlin" for the first
        // level and "Schu" for the second.
        inputs = {QStringLiteral("Berlin"), QStringLiteral("Schu")};
        // The scripts are taken in this order too, one per cmdFeldHinzufuegen. Swapped, the
        // criteria would end up under the wrong levels.
        criterionScripts.push_back(criterion(screenfields::ORT, "optBED1", QStringLiteral("Berlin")));
        criterionScripts.push_back(criterion(screenfields::NAME1, "optBED7", QStringLiteral("Schu")));
        click(editor, "cmdNeueEbene");
        click(editor, "cmdFeldHinzufuegen");
        // The first level is the current node again after the tree was rebuilt: join it to the next by OR.
        click(editor, "cmdNeueEbene");
        // The new criterion hangs under the current node, so this click has to follow the adding
        // of the second level directly.
        click(editor, "cmdFeldHinzufuegen");
        QTreeWidget *tree = editor.levelsPage()->tree();
        // The operator belongs to the level before the join. Without this selection cmdODER would
        // not act on "Berlin", whose caption and OPERANDNACHHER are checked later.
        tree->setCurrentItem(tree->topLevelItem(0));
        click(editor, "cmdODER");
        // 5 is the ID of the address, not the member number: Koch is listed as "[105] Koch Eva".
        // Saving is left to the calling script.
        editor.picksPage()->addPick(5);
    }
};

TEST_F(SelectionEditor, TwoLevelsWithCriteriaAndAPickAreSavedAndCounted)
{
    const auto item = selections->Add(pattern::StatusNew);
    // FILTER 1 is the kind with levels; switching a simple selection to complex stores the same
    // number.
    item->setFILTER(1);
    editorScript = [this](fSelektion &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neue Selektion"));
        buildTwoLevels(editor);
        QTreeWidget *tree = editor.levelsPage()->tree();
        // A failed ASSERT leaves the script, not the test. The save below would then be skipped
        // and the checks after editSelection fail as well.
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Ebene: \"Berlin\" [ODER]"));
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Ebene: \"Schu\""));
        EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("NAME BEINHALTET IRGENDWO Schu"));
        click(editor, "cmdSpeichern");
    };
    EXPECT_TRUE(selectionscreens::editSelection(item, nullptr)) << errorText();

    // What the criterion dialog showed before each criterion was saved.
    ASSERT_EQ(counts.size(), 2u);
    // Each count belongs to one criterion by itself, not to the selection: two members for the
    // city, one for the name, the latter in the singular.
    EXPECT_EQ(counts[0], QStringLiteral("Trifft auf 2 Mitglieder zu."));
    EXPECT_EQ(counts[1], QStringLiteral("Trifft auf 1 Mitglied zu."));
    EXPECT_EQ(sentences[0], QStringLiteral("ORT IST GENAU Berlin"));
    EXPECT_EQ(inputPrompts.front(), QStringLiteral("Name der neuen Ebene:|Neue Ebene"));

    // Read back from the tables, so that the checks cover what was stored and not what the edited
    // item still holds in memory.
    const auto stored = storedSelections();
    ASSERT_EQ(stored->CountAll(), 1);
    const auto saved = stored->Item(1);
    EXPECT_EQ(saved->TITEL(), QStringLiteral("Berlin und Schu"));
    EXPECT_EQ(saved->Ebenen()->CountAll(), 2);
    // The tree shows the German ODER, the stored operator is OR.
    EXPECT_EQ(saved->Ebenen()->Item(1)->OPERANDNACHHER(), QStringLiteral("OR"));
    EXPECT_EQ(saved->Manuell()->CountAll(), 1);
    // Berlin (Müller, Schmidt), Schu (Schulz) and Koch picked by hand.
    EXPECT_EQ(selectionscreens::memberCount(*saved), 4);
    // 2 + 1 + 1 members give four numbers. An empty list would still split into one empty part, so
    // the size alone tells a filled list only from 2 upwards.
    EXPECT_EQ(saved->ADR_INRListe().split(QLatin1Char(',')).size(), 4);
}

// The search of the picks finds what was entered: a name with an apostrophe by its beginning, a member by his number.
TEST_F(SelectionEditor, ThePicksSearchFindsANameWithAnApostropheAndAMemberNumber)
{
    // The doubled apostrophe is SQL's way to write one, so the stored name is O'Brien. ID 6 and
    // member number 106 differ on purpose of the comparison below.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, ORT, KZEHEMALIG) "
                           "VALUES (6, 6, 6, 106, 'O''Brien', 'Fiona', 'Kassel', FALSE)"));
    const auto item = selections->Add(pattern::StatusNew);
    item->setFILTER(1);
    selectionscreens::bapiSEL_MANUELL page;
    // The page works directly on the item's collection of picks, so a taken address can be checked
    // there without saving.
    page.setParentObj(item->Manuell());
    // -1 means that no picker opened, which 0 offered rows would not tell.
    int offered = -1;
    formScript = [&offered](QDialog &form) {
        auto *picker = dynamic_cast<fAuswahlPicker *>(&form);
        if (!picker)
            return;
        offered = picker->Grid()->RowCount();
        // Grid rows count from 1. The row has to be current before the OK, which takes it over.
        picker->Grid()->setRow(1);
        picker->cmdOK_Click();
    };
    // The expected value is the address ID: "105" is typed as a member number and has to lead to
    // address 5.
    const struct
    {
        const char *typed;
        qint32 picked;
    } searches[] = {{"O'Br", 6}, {"105", 5}};
    for (const auto &search : searches) {
        SCOPED_TRACE(search.typed);
        // Reset for each search, or the 1 left by the first would hide that the second opened no
        // picker.
        offered = -1;
        // Pasted: typing takes no apostrophe.
        QLineEdit *edit = find<basisTextbox>(page, "txtFAM_NR")->textBox();
        edit->clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(search.typed));
        edit->paste();
        find<basisTextbox>(page, "txtFAM_NR")->pressButton();
        ASSERT_EQ(offered, 1) << shownTexts().join(u'|').toStdString();
        // A new pick is appended, so the last index, which equals the count, is the one just
        // taken.
        EXPECT_EQ(item->Manuell()->Item(item->Manuell()->CountAll())->ID_ADRESSE(), search.picked);
    }
    EXPECT_EQ(item->Manuell()->CountAll(), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(SelectionEditor, EditedAgainALevelAndAPickAreDeletedOnSave)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->setFILTER(1);
    // The first pass only prepares the stored state: two levels with one criterion each and one
    // pick.
    editorScript = [this](fSelektion &editor) {
        buildTwoLevels(editor);
        click(editor, "cmdSpeichern");
    };
    ASSERT_TRUE(selectionscreens::editSelection(item, nullptr));

    const auto saved = storedSelections()->Item(1);
    editorScript = [this](fSelektion &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Selektion bearbeiten"));
        QTreeWidget *tree = editor.levelsPage()->tree();
        tree->setCurrentItem(tree->topLevelItem(1));
        // Two answers for two deletions, the level first and the pick second; both are queued
        // before either click.
        answers = {platform::vbYes, platform::vbYes};
        click(editor, "cmdEbeneLoeschen");
        EXPECT_EQ(tree->topLevelItemCount(), 1);
        auto *list = find<QListWidget>(editor, "lstAdressen");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("[105] Koch Eva"));
        list->setCurrentRow(0);
        click(editor, "cmdMitgliedLoeschen");
        // So far the pick has left the list on the screen. The tables are checked after the save.
        EXPECT_EQ(list->count(), 0);
        typeInto(editor, "txtTITEL", QStringLiteral("Nur Berlin"));
        click(editor, "cmdSpeichern");
    };
    ASSERT_TRUE(selectionscreens::editSelection(saved, nullptr)) << errorText();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_EBENEN")).toInt(), 1);
    // The criterion of "Schu" goes with its level: of two rows one remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_KRITERIEN")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_MANUELL")).toInt(), 0);
    const auto again = storedSelections()->Item(1);
    EXPECT_EQ(again->TITEL(), QStringLiteral("Nur Berlin"));
    // Of the four members before, Schulz goes with the level and Koch with the pick, which leaves
    // the two from Berlin.
    EXPECT_EQ(selectionscreens::memberCount(*again), 2);
}

TEST_F(SelectionEditor, ClosingANewSelectionWithNeinRemovesIt)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->setFILTER(1);
    editorScript = [this](fSelektion &editor) {
        // Without a selection by criteria the levels page is locked, while picking by hand stays
        // possible.
        click(editor, "optKeineSelektion");
        EXPECT_FALSE(editor.tabs()->isTabEnabled(fSelektion::PageComplex));
        EXPECT_TRUE(editor.tabs()->isTabEnabled(fSelektion::PagePicks));
        answers = {platform::vbNo};
        click(editor, "cmdAbbrechen");
    };
    EXPECT_FALSE(selectionscreens::editSelection(item, nullptr));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt "
                                               "Ihre Daten speichern?"));
    // The item added at the start was never stored, so refusing to save takes it out of the
    // collection again.
    EXPECT_EQ(selections->CountAll(), 0);
}

TEST_F(SelectionEditor, AMissingTitleKeepsTheEditorOpenOnItsGeneralPage)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->setFILTER(4);
    editorScript = [this](fSelektion &editor) {
        // Started on another page, so that the jump to the general page can be seen.
        editor.tabs()->setCurrentIndex(fSelektion::PagePicks);
        click(editor, "cmdSpeichern");
        EXPECT_TRUE(editor.isVisible() || editor.result() != QDialog::Accepted);
        EXPECT_EQ(editor.tabs()->currentIndex(), int(fSelektion::PageGeneral));
        // The refused save leaves the editor open. It is closed here with a No to the question
        // about saving.
        answers = {platform::vbNo};
        click(editor, "cmdAbbrechen");
    };
    EXPECT_FALSE(selectionscreens::editSelection(item, nullptr));
    ASSERT_FALSE(messages.empty());
    // The closing question may follow in messages, therefore the first entry is the one compared.
    EXPECT_EQ(messages[0].text, QStringLiteral("Bitte geben Sie einen Titel ein."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN")).toInt(), 0);
}

TEST_F(SelectionEditor, AStandardSelectionIsShownReadOnlyAndClosesWithoutAQuestion)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->setTITEL(QStringLiteral("Alle"));
    item->setFILTER(4);
    item->setKZSTANDARD(true);
    // Stored before the editor opens, so that it meets an existing standard selection and not a
    // new item.
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    editorScript = [](fSelektion &editor) {
        EXPECT_FALSE(find<QPushButton>(editor, "cmdSpeichern")->isEnabled());
        EXPECT_FALSE(find<QListWidget>(editor, "lstAdressen")->isEnabled());
        click(editor, "cmdAbbrechen");
    };
    selectionscreens::editSelection(item, nullptr);
    // No answer was queued; an empty list of messages proves that closing asked nothing.
    EXPECT_TRUE(messages.empty());
}

TEST_F(SelectionEditor, SwitchingASimpleSelectionToComplexShowsItsConditionsAsALevel)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->setFILTER(5);
    editorScript = [this](fSelektion &editor) {
        EXPECT_TRUE(editor.tabs()->isTabEnabled(fSelektion::PageSimple));
        EXPECT_FALSE(editor.tabs()->isTabEnabled(fSelektion::PageComplex));
        chooseField(editor, "txtFELD0", screenfields::ORT);
        // With the upper value left empty, the condition becomes one exact comparison instead of a
        // range.
        find<basisTextbox>(editor, "txtWERTVON0")->setText(QStringLiteral("Berlin"));
        click(editor, "optSelektionVerwenden");
        EXPECT_FALSE(editor.tabs()->isTabEnabled(fSelektion::PageSimple));
        EXPECT_TRUE(editor.tabs()->isTabEnabled(fSelektion::PageComplex));
        EXPECT_FALSE(editor.tabs()->isTabEnabled(fSelektion::PagePicks));
        QTreeWidget *tree = editor.levelsPage()->tree();
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Ebene: \"einfache Selektion\""));
        EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("ORT IST GENAU Berlin"));
        // The simple page is emptied by the switch, since its condition now lives in the level.
        EXPECT_EQ(find<basisTextbox>(editor, "txtWERTVON0")->Text(), QString());
        typeInto(editor, "txtTITEL", QStringLiteral("Berlin"));
        click(editor, "cmdSpeichern");
    };
    ASSERT_TRUE(selectionscreens::editSelection(item, nullptr)) << errorText();
    const auto saved = storedSelections()->Item(1);
    // The kind changed with the option: the item came in with 5 and is stored with 1.
    EXPECT_EQ(saved->FILTER(), 1);
    EXPECT_EQ(selectionscreens::memberCount(*saved), 2);
}

} // namespace
