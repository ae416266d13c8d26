// The selection program window (new, copy, open, delete, the standard selection) and the choosers other screens
// open: the list chooser and "Datenauswahl" with its department question.

#include "SelectionScreensFixture.h"

#include "controls/fAbtWaehlen.h"
#include "platform/DataGrid.h"
#include "selection/bapiSEL_GRID.h"
#include "selection/conSELEKTIONEN.h"
#include "selection/fSelektionen.h"
#include "selection/fSelektionswahl.h"
#include "tavoro/masterdata/clsSTAMM1.h"

#include <QCoreApplication>

namespace {

using selectionscreens::conSELEKTIONEN;

// Tests the list window and the two choosers against three stored selections that SetUp writes
// through addStored. A test moves to a row by its title with setRow, calls the window's method and
// compares the grid, the window's collection and the table. The dialogs that open on the way are
// served by editorScript or formScript, which must be set before the call that opens them. Since
// the windows follow changes of the table through events, a test that looks at the grid after a
// save or a deletion first lets the events run.
class SelectionList : public SelectionScreensFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first: addStored needs its collection of selections and its errors.
        SelectionScreensFixture::SetUp();
        // Sorted by title: "Alle" (standard), "Berlin", "Köln".
        addStored("Berlin", 1, false);
        addStored("Alle", 4, true);
        addStored("Köln", 1, false);
    }

    // Stores a selection with one level and one criterion, city equals title. Three calls thus
    // leave three rows of criteria, the number from which the later tests count. "Köln" really
    // selects by city; the title serves as both.
    void addStored(const char *title, int filter, bool standard)
    {
        const auto item = selections->Add(pattern::StatusNew);
        item->setTITEL(QString::fromUtf8(title));
        item->setFILTER(filter);
        item->setKZSTANDARD(standard);
        const auto level = item->Ebenen()->Add(pattern::StatusNew);
        level->setOPERANDNACHHER(QStringLiteral("AND"));
        const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
        // The criterion keeps the number of the field as text.
        criterion->setFELD1(QString::number(screenfields::ORT));
        criterion->setOPERAND1(QStringLiteral("="));
        criterion->setWERT1(QString::fromUtf8(title));
        criterion->setOPERANDNACHHER(QStringLiteral("AND"));
        // Applying the selection writes its level and criterion too, so neither is applied by
        // itself.
        item->Apply();
        // A failure leaves only this helper, but as a fatal one in SetUp it keeps the test body
        // from running.
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    std::unique_ptr<conSELEKTIONEN> openWindow()
    {
        // The caller owns the window and has to keep it alive while events are processed.
        auto window = std::make_unique<conSELEKTIONEN>();
        window->SetParentObj();
        return window;
    }

    static void setRow(selectionscreens::bapiSEL_GRID &list, const QString &title)
    {
        platform::DataGrid *grid = list.grid();
        // Rows run from 1 to RowCount inclusive. An unknown title leaves the current row as it
        // was; of equal titles the last one wins.
        for (int row = 1; row <= grid->RowCount(); ++row)
            if (grid->CellText(row, QStringLiteral("Titel")) == title)
                grid->setRow(row);
    }

    int storedCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN")).toInt(); }
};

TEST_F(SelectionList, ListsTheSelectionsWithTheirKind)
{
    const auto window = openWindow();
    platform::DataGrid *grid = window->list()->grid();
    ASSERT_EQ(grid->RowCount(), 3);
    setRow(*window->list(), QStringLiteral("Alle"));
    // The grid shows the kind in words: the stored FILTER 4 of "Alle" reads "Keine Selektion".
    EXPECT_EQ(grid->Value(QStringLiteral("FILTER")).toString(), QStringLiteral("Keine Selektion"));
    // CurrentColIndex has to lead from the current row to the same selection in the window's
    // collection, on which the window's methods rely.
    EXPECT_EQ(window->ParentObj()->Item(window->CurrentColIndex())->TITEL(), QStringLiteral("Alle"));
}

TEST_F(SelectionList, AStandardSelectionIsNotDeletedAnOrdinaryOneAfterTheQuestion)
{
    const auto window = openWindow();
    setRow(*window->list(), QStringLiteral("Alle"));
    window->Delete();
    // One message means that the refusal came without the question whether to delete.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Dies ist eine Standardselektion. Sie kann nicht gelöscht werden."));
    EXPECT_EQ(storedCount(), 3);

    setRow(*window->list(), QStringLiteral("Berlin"));
    answers = {platform::vbNo};
    window->Delete();
    EXPECT_EQ(messages.back().text, QStringLiteral("Möchten Sie wirklich die aktuelle Selektion löschen?"));
    // The style combines several flags, so the one for the second button is masked out before
    // comparing. It makes No the default of the question.
    EXPECT_EQ(messages.back().style & platform::vbDefaultButton2, platform::vbDefaultButton2);
    EXPECT_EQ(storedCount(), 3);

    answers = {platform::vbYes};
    window->Delete();
    EXPECT_EQ(storedCount(), 2);
    // Three selections had one criterion each; the deleted one takes its own along, 3 - 1 = 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_KRITERIEN")).toInt(), 2);
    QCoreApplication::processEvents(); // the list follows the table once control is back
    EXPECT_EQ(window->list()->grid()->RowCount(), 2);
}

TEST_F(SelectionList, ANewSelectionIsSimpleAndACopyOfTheStandardOneIsOrdinaryWithoutTitle)
{
    const auto window = openWindow();
    editorScript = [](selectionscreens::fSelektion &editor) {
        EXPECT_EQ(editor.ParentObj()->FILTER(), 5);
        typeInto(editor, "txtTITEL", QStringLiteral("Neu"));
        click(editor, "cmdSpeichern");
    };
    // Opened before the new selection exists, so that it has to pick up a change made through
    // another window.
    const auto other = openWindow();
    window->AddNewOfKind(conSELEKTIONEN::NewEmpty);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FILTER FROM SELEKTIONEN WHERE TITEL = 'Neu'")).toInt(), 5);
    QCoreApplication::processEvents(); // both windows follow the stored selection once control is back
    for (const conSELEKTIONEN *shown : {window.get(), other.get()}) {
        ASSERT_EQ(shown->list()->grid()->RowCount(), 4);
        // Sorted by title, "Neu" comes after "Alle", "Berlin" and "Köln" and so stands in row 4.
        EXPECT_EQ(shown->list()->grid()->CellText(4, QStringLiteral("Titel")), QStringLiteral("Neu"));
    }

    // A new selection the editor leaves unsaved is gone at once.
    editorScript = [](selectionscreens::fSelektion &) {};
    window->AddNewOfKind(conSELEKTIONEN::NewEmpty);
    // Checked without processing events: the unsaved item must already be gone when AddNewOfKind
    // returns.
    EXPECT_EQ(window->list()->grid()->RowCount(), 4);
    EXPECT_EQ(window->ParentObj()->CountAll(), 4);

    // The copy is made from the current row, so the standard selection is chosen first.
    setRow(*window->list(), QStringLiteral("Alle"));
    editorScript = [](selectionscreens::fSelektion &editor) {
        EXPECT_EQ(editor.ParentObj()->TITEL(), QString());
        EXPECT_FALSE(editor.ParentObj()->KZSTANDARD());
        // A standard selection has this button disabled. The copy loses the mark and the title and
        // can be saved.
        EXPECT_TRUE(find<QPushButton>(editor, "cmdSpeichern")->isEnabled());
        typeInto(editor, "txtTITEL", QStringLiteral("Kopie"));
        click(editor, "cmdSpeichern");
    };
    window->AddNewOfKind(conSELEKTIONEN::NewCopy);
    EXPECT_EQ(storedCount(), 5);
    // The three from SetUp and the copied one make 4; "Neu" was saved without a condition and adds
    // none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_KRITERIEN")).toInt(), 4);
}

TEST_F(SelectionList, TheChooserGivesTheTakenSelectionOrNone)
{
    formScript = [](QDialog &dialog) {
        // The cast to a reference throws when another dialog opens, so a wrong dialog cannot pass
        // unnoticed.
        auto &chooser = dynamic_cast<selectionscreens::fSelektionen &>(dialog);
        setRow(*chooser.list(), QString::fromUtf8("Köln"));
        chooser.findChild<QPushButton *>(QStringLiteral("cmdUebernehmen"))->click();
    };
    const auto chosen = selectionscreens::chooseSelection();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->TITEL(), QString::fromUtf8("Köln"));

    // The script is replaced before the second call. Closing without taking a selection gives a
    // null pointer, which callers have to expect.
    formScript = [](QDialog &dialog) { dialog.findChild<QPushButton *>(QStringLiteral("cmdSchliessen"))->click(); };
    EXPECT_EQ(selectionscreens::chooseSelection(), nullptr);
}

TEST_F(SelectionList, DatenauswahlAsksTheDepartmentOfTheSelectionsMembers)
{
    clsSTAMM1 departments;
    // The parent is set before the first Add, as the departments are stored through the
    // application.
    departments.setParent(application.get());
    for (const auto &[nr, name] : {std::pair{1, "Fußball"}, std::pair{2, "Tennis"}}) {
        const auto department = departments.Add(pattern::StatusNew);
        department->setART(QStringLiteral("A"));
        department->setNR(nr);
        department->setNAME(QString::fromUtf8(name));
        department->Apply();
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Address 5 gets department 2, and nobody is put into department 1. Thus both departments
    // exist, but one has a member.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (1, 5, 2)"));
    int departmentsOffered = -1;
    // One script serves both dialogs that pickSelection opens: first the list chooser, then the
    // department question. The cast tells them apart.
    formScript = [&departmentsOffered](QDialog &dialog) {
        if (auto *chooser = dynamic_cast<selectionscreens::fSelektionen *>(&dialog)) {
            setRow(*chooser->list(), QString::fromUtf8("Köln"));
            chooser->findChild<QPushButton *>(QStringLiteral("cmdUebernehmen"))->click();
        } else if (auto *picker = dynamic_cast<fAbtWaehlen *>(&dialog)) {
            departmentsOffered = picker->lstAbteilung()->count();
            // This list counts its rows from 0, unlike the grids, which start at 1.
            picker->lstAbteilung()->setCurrentRow(0);
            picker->cmdOK_Click();
        }
    };
    selectionscreens::fSelektionswahl dialog;
    click(dialog, "optSelektion");
    dialog.pickSelection();
    // Of two departments one is offered, because "Fußball" has no member in the selection.
    EXPECT_EQ(departmentsOffered, 1) << errorText();
    EXPECT_EQ(dialog.Abteilungen, QStringLiteral("2"));
    EXPECT_EQ(find<basisTextbox>(dialog, "txtSelektion")->Text(), QString::fromUtf8("Köln (Abt: [2] Tennis)"));
    // The list is narrowed to the chosen department and holds address 5 alone.
    EXPECT_EQ(dialog.ADR_INRs(), QStringLiteral("5"));
    dialog.cmdOK();
    EXPECT_FALSE(dialog.Cancel);

    // "Alle Mitglieder" afterwards prints for everybody.
    click(dialog, "optAlleMitglieder");
    // A null selection, an empty list and the ID 0 together stand for no restriction. The earlier
    // choice must not remain in any of them.
    EXPECT_EQ(dialog.Selektion(), nullptr);
    EXPECT_EQ(dialog.ADR_INRs(), QString());
    EXPECT_EQ(dialog.ID_Selektion(), 0);
}

TEST_F(SelectionList, DatenauswahlWithoutAPickedSelectionIsIncomplete)
{
    selectionscreens::fSelektionswahl dialog;
    // The option is set, but pickSelection is not called, so there is no selection to go with it.
    click(dialog, "optSelektion");
    dialog.cmdOK();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8("Ihre Eingaben sind nicht vollständig."));
    // Cancel stays set, which tells the caller not to go on with the incomplete input.
    EXPECT_TRUE(dialog.Cancel);
}

} // namespace
