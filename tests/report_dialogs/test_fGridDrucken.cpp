// The grid print dialog on a grid of three columns: what it shows of a new layout, printing (which saves first),
// the preview (which saves nothing), a save that fails, and the columns left out.

#include "ReportFixture.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/dialogs/fGridDrucken.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"
#include "WriteCheck.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Runs the print dialog over a small unbound grid and judges it by what it leaves behind: recorded
// print jobs, noted windows, message texts and the stored layout. Each test opens a dialog on the
// layout MITGLIEDER, sets its child widgets by object name and clicks a button as a user would.
// Message boxes are answered from a member of the fixture, so a test that wants another answer
// sets it before the click. The grid is shared by all dialogs of a test, which lets a test check
// that printing has not altered it.
class GridDruckenTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        grid.AddColumn(QStringLiteral("MITGL_NR"), QStringLiteral("Nr.")).setWidth(50);
        grid.AddColumn(QStringLiteral("NAME1"), QStringLiteral("Name")).setWidth(200);
        grid.AddColumn(QStringLiteral("ORT"), QStringLiteral("Ort")).setWidth(150);
        // The empty caption keeps this column out of the dialog's list, so the list's rows 0 to 2
        // are MITGL_NR, NAME1 and ORT.
        grid.AddColumn(QStringLiteral("ID"), QString()).setWidth(30);
        // The grid holds no data of its own; this handler supplies the values of a row on request.
        // It is connected before the item count is set, so it is in place once there are rows to
        // ask for.
        QObject::connect(&grid, &platform::DataGrid::UnboundReadData, [](int row, platform::DataGridRowValues &values) {
            values.setValue(QStringLiteral("MITGL_NR"), row);
            values.setValue(QStringLiteral("NAME1"), QStringLiteral("Name %1").arg(row));
            values.setValue(QStringLiteral("ORT"), QStringLiteral("Altdorf"));
            values.setValue(QStringLiteral("ID"), row);
        });
        grid.setItemCount(5);
        // The handler captures the fixture and keeps the one it replaces, because the setting
        // outlives a single test.
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + QStringLiteral(": ") + text;
            return answer;
        });
    }
    void TearDown() override
    {
        // Put back before the fixture goes, since the handler of this test points into it.
        platform::setMessageBoxHandler(std::move(m_previousBox));
        ReportFixture::TearDown();
    }

    // The layout is looked up anew on each call, so a dialog made after a reload works on the
    // layout as it was read back.
    std::unique_ptr<reports::fGridDrucken> dialog()
    {
        return std::make_unique<reports::fGridDrucken>(club(),
                                                       application->Listen()->Item(QStringLiteral("MITGLIEDER")), grid);
    }
    // Gives null when no child has both this name and this type; callers use the result directly,
    // so the names must match the dialog's object names exactly.
    template <class T> static T *control(QWidget &w, const char *name) { return w.findChild<T *>(QLatin1String(name)); }
    // Selection in the list is what marks a column for printing, so this is the dialog's choice of
    // columns by caption.
    static QStringList selectedColumns(QWidget &w)
    {
        QStringList shown;
        for (auto *entry : control<QListWidget>(w, "lstSpalten")->selectedItems())
            shown << entry->text();
        return shown;
    }

    platform::DataGrid grid;
    QStringList messages;
    int answer = platform::vbYes;

private:
    platform::MessageBoxHandler m_previousBox;
};

TEST_F(GridDruckenTest, ANewLayoutShowsItsDefaults)
{
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Drucken - MITGLIEDER"));
    EXPECT_EQ(control<basisTextbox>(*d, "txtKopfLinks")->Text(), QStringLiteral("{MITGLIEDSNAME}"));
    EXPECT_TRUE(control<QRadioButton>(*d, "optHochformat")->isChecked());
    EXPECT_EQ(control<basisTextbox>(*d, "txtRandOben")->Text(), QStringLiteral("2"));
    EXPECT_EQ(control<basisCheckbox>(*d, "chkKZMarkierteZeilen")->Value(), QStringLiteral("0"));
    // The name is added to the message because a failure inside the loop would not show which
    // checkbox it was.
    for (const char *name : {"chkKZFitColumns", "chkKZTranslateColors", "chkKZSpaltenueberschrift"})
        EXPECT_EQ(control<basisCheckbox>(*d, name)->Value(), QStringLiteral("1")) << name;
    // Every shown column with a caption, in capitals; the one without caption is not offered.
    EXPECT_EQ(selectedColumns(*d), (QStringList{QStringLiteral("NR."), QStringLiteral("NAME"), QStringLiteral("ORT")}));
}

TEST_F(GridDruckenTest, PrintingSavesTheLayoutAndLeavesTheGridsColumnsAlone)
{
    auto d = dialog();
    // Row 2 is ORT. Each grid row has Altdorf there and nowhere else, so that word on the sheet
    // would betray the column.
    control<QListWidget>(*d, "lstSpalten")->item(2)->setSelected(false);
    // The same 2,5 goes into both margins to show that they are stored differently: the top one
    // comes back as 2, the left one as 2.5.
    control<basisTextbox>(*d, "txtRandOben")->setText(QStringLiteral("2,5"));
    control<basisTextbox>(*d, "txtRandLinks")->setText(QStringLiteral("2,5"));
    control<basisTextbox>(*d, "txtFussMitte")->setText(QStringLiteral("{SEITEXY}"));
    control<QPushButton>(*d, "cmdDrucken")->click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Has to stop the test on failure, as the first job is taken from the list next.
    ASSERT_EQ(printer->Jobs.size(), 1);
    // The column left out is not printed, and stays shown in the grid.
    const QStringList printed = printer->Jobs.first().Sheets.first()->runTexts();
    EXPECT_FALSE(printed.join(QLatin1Char('|')).contains(QStringLiteral("Altdorf")));
    // The placeholder is resolved on paper only; the stored layout further down still holds
    // {SEITEXY}.
    EXPECT_TRUE(printed.contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_TRUE(grid.Column(QStringLiteral("ORT"))->Visible());

    // Reloaded so that the expectations meet what was stored, not the object the dialog has been
    // working on.
    application->Reload();
    auto stored = application->Listen()->Item(QStringLiteral("MITGLIEDER"));
    EXPECT_EQ(stored->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(stored->RAND_OBEN(), 2); // whole centimetres, 2.5 to the even number
    EXPECT_EQ(stored->RAND_LINKS(), 2.5);
    EXPECT_EQ(stored->FUSS_MITTE(), QStringLiteral("{SEITEXY}"));
    EXPECT_FALSE(stored->Felder()->Item(QStringLiteral("ORT"))->KZSELEKTIERT());
    EXPECT_EQ(selectedColumns(*dialog()), (QStringList{QStringLiteral("NR."), QStringLiteral("NAME")}));
}

TEST_F(GridDruckenTest, ThePreviewUsesTheDialogsValuesAndWritesNothingIntoTheLayout)
{
    auto d = dialog();
    control<QRadioButton>(*d, "optQuerformat")->setChecked(true);
    control<QPushButton>(*d, "cmdVorschau")->click();
    EXPECT_TRUE(windows.contains(QStringLiteral("Vorschau")));
    EXPECT_EQ(document(1)->Seitenformat(), prnDINA4Quer);
    auto layout = application->Listen()->Item(QStringLiteral("MITGLIEDER"));
    // The layout keeps its 1 although the dialog stood on landscape and the preview came out in
    // landscape.
    EXPECT_EQ(layout->AUSRICHTUNG(), 1);
    d->reject();
    // Counted after the dialog is closed, so a write made on closing would show up too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LISTEN")).toInt(), 0);
}

// The first dialog prints and thereby stores the row that the other user can then change. The
// second has already loaded its layout when that change arrives, so its save meets a newer row and
// asks.
TEST_F(GridDruckenTest, ASaveRefusedBecauseOfAnotherUsersChangeLeavesTheLayoutAsItWasAndStillPrints)
{
    auto first = dialog();
    control<QPushButton>(*first, "cmdDrucken")->click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    QCoreApplication::processEvents(); // the cached layouts follow this user's save
    auto d = dialog();
    // Another user changes the stored layout while the dialog is open, on a connection of his own.
    clsDbLayer other;
    other.setErrors(&errors);
    ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
    {
        // The block limits this object to the one update made by hand; it is gone before the
        // dialog saves.
        const writecheck::TestWrites planted("another user's change, made by hand");
        // The other user changes the middle header while the dialog changes the right one, so the
        // question comes up even though the two edits touch different fields.
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("UPDATE LISTEN SET KOPF_MITTE='anders', LAENDERUNG=? WHERE "
                                                    "KEY='MITGLIEDER'"),
                                     {day(2027, 1, 1)}, QStringLiteral("Test"), QStringLiteral("other")));
    }
    other.CloseIt();
    control<basisTextbox>(*d, "txtKopfRechts")->setText(QStringLiteral("Neu"));
    // Set before the click, because the question is asked while the click is being handled.
    answer = platform::vbNo;
    control<QPushButton>(*d, "cmdDrucken")->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Frage: Die Daten wurden mittlerweile")));
    EXPECT_NE(d->result(), QDialog::Accepted);
    // The text typed into the dialog must not linger in the layout held by the application after
    // the refused save.
    EXPECT_EQ(application->Listen()->Item(QStringLiteral("MITGLIEDER"))->KOPF_RECHTS(), QString());
    // One job from the first dialog and one from this one, whose save was refused.
    EXPECT_EQ(printer->Jobs.size(), 2);
}

TEST_F(GridDruckenTest, TheMenuOfAHeaderOrFooterFieldAppendsItsPlaceholder)
{
    auto d = dialog();
    auto *footer = control<basisTextbox>(*d, "txtFussMitte");
    footer->setText(QStringLiteral("Blatt "));
    // The signal is emitted directly, so no real mouse event or position is needed.
    Q_EMIT footer->RightMouseClick();
    auto *menu = d->findChild<QMenu *>(QStringLiteral("mnuPlatzhalter"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    // Separators are written as a dash, so the comparison covers the grouping as well as the order
    // of the entries.
    for (QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Aktuelle Seitenzahl"), QStringLiteral("Anzahl Seiten"),
                           QStringLiteral("Seite X von Y"), QStringLiteral("-"), QStringLiteral("Aktuelles Datum"),
                           QStringLiteral("Aktuelle Uhrzeit"), QStringLiteral("-"), QStringLiteral("Mitgliedsname"),
                           QStringLiteral("Mitgliedsnummer")}));
    menu->findChild<QAction *>(QStringLiteral("mnuSeiteXY"))->trigger();
    // An action triggered from code does not close its popup, so the menu is closed by hand.
    menu->close();
    // The text already there stays, trailing blank included, and the placeholder follows it.
    EXPECT_EQ(footer->Text(), QStringLiteral("Blatt {SEITEXY}"));
}

} // namespace
