// The free-list program window and editor: a new list with its presets, refused without heading and selection,
// saved with a column and a field; a standard list is not deleted, another one after the question.

#include "DrawnCaption.h"
#include "SelectionScreensFixture.h"
#include "UserInput.h"

#include "platform/DataGrid.h"
#include "selection/bapiLISTEN_SPALTEN.h"
#include "selection/bapiSEL_GRID.h"
#include "selection/conLISTEN.h"
#include "selection/fListe.h"
#include "selection/fSelektionen.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>

namespace {

using selectionscreens::conLISTEN;
using selectionscreens::fListe;

class FreeListEditor : public SelectionScreensFixture
{
protected:
    void SetUp() override
    {
        SelectionScreensFixture::SetUp();
        const auto selection = selections->Add(pattern::StatusNew);
        selection->setTITEL(QStringLiteral("Alle aus Berlin"));
        selection->setFILTER(4);
        selection->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    int storedLists() { return scalar(QStringLiteral("SELECT COUNT(*) FROM FREIELISTEN")).toInt(); }

    // A new list "Liste" over the first selection, not stored yet; the fixture keeps its collection.
    std::shared_ptr<clsFREIELISTENItem> newList()
    {
        m_lists = std::make_shared<clsFREIELISTEN>();
        m_lists->setParent(application.get());
        const auto list = m_lists->Add(pattern::StatusNew);
        list->setTITEL(QStringLiteral("Liste"));
        list->setUEBERSCHRIFT(QStringLiteral("Liste"));
        list->setID_SELEKTION(scalar(QStringLiteral("SELECT MIN(ID) FROM SELEKTIONEN")).toInt());
        return list;
    }

private:
    std::shared_ptr<clsFREIELISTEN> m_lists;
};

TEST_F(FreeListEditor, ANewListIsRefusedWithoutHeadingAndSelectionThenSavedWithItsColumn)
{
    conLISTEN window;
    window.SetParentObj();
    conLISTEN other; // another window on the lists
    other.SetParentObj();
    formScript = [this](QDialog &dialog) {
        if (auto *chooser = dynamic_cast<selectionscreens::fSelektionen *>(&dialog)) {
            chooser->list()->grid()->setRow(1);
            chooser->findChild<QPushButton *>(QStringLiteral("cmdUebernehmen"))->click();
            return;
        }
        auto &editor = dynamic_cast<fListe &>(dialog);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neue Liste"));
        EXPECT_EQ(find<basisTextbox>(editor, "txtRANDLINKS")->Text(), QStringLiteral("2,00"));
        EXPECT_TRUE(find<QRadioButton>(editor, "optHochformat")->isChecked());
        typeInto(editor, "txtTITEL", QStringLiteral("Adressliste"));
        click(editor, "cmdSpeichern");
        // The columns page has a field of the same name: the heading of the list is on the layout page.
        typeInto(*editor.tabs()->widget(0), "txtUEBERSCHRIFT", QStringLiteral("Adressen"));
        click(editor, "cmdSpeichern");
        find<basisTextbox>(editor, "cboSelektion")->pressButton();
        EXPECT_EQ(find<basisTextbox>(editor, "cboSelektion")->Text(), QStringLiteral("Alle aus Berlin"));

        editor.tabs()->setCurrentIndex(1);
        inputs = {QStringLiteral("Name")};
        click(editor, "NEW");
        chooseField(editor, "txtNeuesFeld", screenfields::NAME1);
        click(editor, "cmdFeldHinzufuegen");
        // The column takes the field's default length.
        EXPECT_EQ(find<basisTextbox>(editor, "txtSPALTENBREITE")->Text(), QStringLiteral("25"));
        find<QTableWidget>(editor, "GridEXFelder")->item(0, 3)->setCheckState(Qt::Checked);
        click(editor, "cmdSpeichern");
        click(editor, "cmdAbbrechen");
    };
    window.AddNewOfKind(conLISTEN::NewEmpty);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Es wurde noch keine Selektion zugewiesen."));
    EXPECT_EQ(storedLists(), 1) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BREITE FROM FREIELISTEN_SPALTEN")).toInt(), 25);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZFETT FROM FREIELISTEN_SPALTEN_FELDER")).toBool(), true);
    QCoreApplication::processEvents(); // the windows follow the stored list once control is back
    for (conLISTEN *shown : {&window, &other}) {
        ASSERT_EQ(shown->grid()->RowCount(), 1);
        EXPECT_EQ(shown->grid()->CellText(1, QStringLiteral("Titel")), QStringLiteral("Adressen"));
    }

    // A new list the editor leaves unsaved is gone at once.
    formScript = [](QDialog &) {};
    window.AddNewOfKind(conLISTEN::NewEmpty);
    EXPECT_EQ(window.grid()->RowCount(), 1);
    EXPECT_EQ(window.ParentObj()->CountAll(), 1);
}

TEST_F(FreeListEditor, AStandardListIsNotDeletedAnotherAfterTheQuestion)
{
    const auto lists = std::make_shared<clsFREIELISTEN>();
    lists->setParent(application.get());
    for (const bool standard : {true, false}) {
        const auto list = lists->Add(pattern::StatusNew);
        list->setTITEL(standard ? QStringLiteral("Standard") : QStringLiteral("Eigene"));
        list->setUEBERSCHRIFT(list->TITEL());
        list->setID_SELEKTION(scalar(QStringLiteral("SELECT MIN(ID) FROM SELEKTIONEN")).toInt());
        list->setKZSTANDARD(standard);
        list->Apply();
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    conLISTEN window;
    window.SetParentObj();
    platform::DataGrid *grid = window.grid();
    const auto rowOf = [grid](const QString &title) {
        for (int row = 1; row <= grid->RowCount(); ++row)
            if (grid->CellText(row, QStringLiteral("Titel")) == title)
                return row;
        return 0;
    };
    EXPECT_EQ(grid->CellText(rowOf(QStringLiteral("Eigene")), QStringLiteral("RANDLINKS")).trimmed(),
              QStringLiteral("0,00 cm"));
    EXPECT_EQ(grid->CellText(rowOf(QStringLiteral("Eigene")), QStringLiteral("SELEKTIONSTYP")),
              QStringLiteral("Alle aus Berlin"));
    grid->setRow(rowOf(QStringLiteral("Standard")));
    window.Delete();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Dies ist eine Standardliste. Sie kann nicht gelöscht werden."));
    grid->setRow(rowOf(QStringLiteral("Eigene")));
    answers = {platform::vbYes};
    window.Delete();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Aktuelle Liste wirklich löschen?"));
    EXPECT_EQ(storedLists(), 1);
    QCoreApplication::processEvents(); // the window follows the table once control is back
    ASSERT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->CellText(1, QStringLiteral("Titel")), QStringLiteral("Standard"));

    // A selection renamed elsewhere shows as the list's selection.
    execute(QStringLiteral("UPDATE SELEKTIONEN SET TITEL = 'Nur Berlin' WHERE ID = (SELECT MIN(ID) FROM SELEKTIONEN)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->CellText(1, QStringLiteral("SELEKTIONSTYP")), QStringLiteral("Nur Berlin"));
}

TEST_F(FreeListEditor, TheColumnButtonsStandApartAndMovingWaitsForTheListToBeStored)
{
    const auto list = newList();
    fListe editor;
    editor.setParentObj(list);
    editor.show();
    editor.tabs()->setCurrentIndex(1);
    const auto area = [&](const char *name) {
        auto *button = find<QPushButton>(editor, name);
        return QRect(button->mapTo(&editor, QPoint(0, 0)), button->size());
    };
    const QRect newColumn = area("NEW");
    for (const char *other : {"DEL", "SORT"}) {
        EXPECT_FALSE(area(other).intersects(newColumn)) << other;
        EXPECT_TRUE(editor.rect().contains(area(other))) << other;
    }
    EXPECT_FALSE(find<QPushButton>(editor, "SORT")->isEnabled()) << "a new list has no stored columns to move";
    EXPECT_TRUE(find<QPushButton>(editor, "NEW")->isEnabled());

    inputs = {QStringLiteral("Name")};
    EXPECT_TRUE(userinput::clickButton(editor, "NEW"));
    EXPECT_TRUE(userinput::clickButton(editor, "cmdSpeichern"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(storedLists(), 1);
    EXPECT_TRUE(find<QPushButton>(editor, "SORT")->isEnabled()) << "a stored list's columns can be moved";
}

TEST_F(FreeListEditor, AColumnIsMovedAndAFieldDeletedAtOnce)
{
    const auto list = newList();
    for (const char *caption : {"Eins", "Zwei", "Drei"}) {
        const auto column = list->Spalten()->Add(pattern::StatusNew);
        column->setCAPTION1(QLatin1String(caption));
        column->setBREITE(10);
        column->setREIHENFOLGE(list->Spalten()->CountAll());
        column->Felder()->Add(pattern::StatusNew)->setID_FELD(screenfields::NAME1);
    }
    list->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    fListe editor;
    editor.setParentObj(list);
    editor.tabs()->setCurrentIndex(1);
    find<QListWidget>(editor, "GridEXSpalten")->setCurrentRow(2);
    inputs = {QStringLiteral("x"), QStringLiteral("9"), QStringLiteral("1")};
    for (int i = 0; i < 3; ++i)
        click(editor, "SORT");
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8("Sie haben einen ungültigen Wert eingegeben. Die Verlagerung kann "
                                                  "nicht durchgeführt werden."));
    EXPECT_EQ(messages[1].text, QString::fromUtf8("Dieser Wert ist zu groß. Bitte korrigieren Sie Ihre Eingaben."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAPTION1 FROM FREIELISTEN_SPALTEN ORDER BY REIHENFOLGE")).toString(),
              QStringLiteral("Drei"));

    find<QListWidget>(editor, "GridEXSpalten")->setCurrentRow(0);
    find<QTableWidget>(editor, "GridEXFelder")->setCurrentCell(0, 0);
    answers = {platform::vbYes};
    click(editor, "cmdFeldLoeschen");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FREIELISTEN_SPALTEN_FELDER")).toInt(), 2);
    EXPECT_EQ(find<QTableWidget>(editor, "GridEXFelder")->rowCount(), 0);
}

// "Neu" of the free-list program opens "Neue Liste": its column page names the two headings of a column whole, and
// closing the list untouched asks nothing and stores nothing; a list with a title typed asks before it is dropped.
TEST_F(FreeListEditor, ANewListShowsItsColumnCaptionsWholeAndClosesUntouchedWithoutAQuestion)
{
    conLISTEN window;
    window.SetParentObj();
    const struct
    {
        const char *typedTitle; // nullptr: nothing typed
        int questions;
    } cases[] = {{nullptr, 0}, {"Adressliste", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typedTitle ? c.typedTitle : "untouched");
        messages.clear();
        QStringList captions;
        bool closed = false;
        formScript = [&](QDialog &dialog) {
            auto &editor = dynamic_cast<fListe &>(dialog);
            userinput::open(editor);
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neue Liste"));
            if (c.typedTitle) {
                EXPECT_TRUE(
                    userinput::typeAndLeave(*find<basisTextbox>(editor, "txtTITEL"), QString::fromUtf8(c.typedTitle)));
            }
            QTabBar *tabs = editor.tabs()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
            QWidget *columns = editor.tabs()->currentWidget();
            for (const char *name : {"txtUEBERSCHRIFT", "txtUEBERSCHRIFT2"}) {
                auto *field = columns->findChild<basisTextbox *>(QLatin1String(name));
                ASSERT_NE(field, nullptr) << name;
                auto *label = field->findChild<QLabel *>(QStringLiteral("lblBeschriftung"));
                captions << field->Caption();
                EXPECT_TRUE(label && label->isVisible() && drawnWhole(*label)) << name;
            }
            answers = {platform::vbNo};
            EXPECT_TRUE(userinput::clickButton(editor, "cmdAbbrechen"));
            closed = !editor.isVisible();
        };
        window.AddNew(false);
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Überschrift 1"), QStringLiteral("Überschrift 2")}));
        EXPECT_TRUE(closed);
        EXPECT_EQ(int(messages.size()), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(messages.front().text, QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. "
                                                            "Möchten Sie jetzt Ihre Daten speichern?"));
        }
        EXPECT_EQ(storedLists(), 0);
        EXPECT_EQ(window.ParentObj()->CountAll(), 0);
    }
}

} // namespace
