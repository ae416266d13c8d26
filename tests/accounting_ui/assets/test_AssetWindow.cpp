/*
 * Tests the register window over two planted assets: its grid, total, context menu, depreciation
 * run, editing and deletion. SetUp stores the rows, has the year read them and hands the resulting
 * register to the window, and a test that changes rows by SQL and needs them in the window repeats
 * the last two steps. Forms opened by a command are served by formScript and questions by answers,
 * both of which must be set before the command is triggered. Changes stored by a second window
 * arrive only once the event loop runs, so that test calls processEvents before looking at the
 * grid.
 */
#include "AssetFixture.h"

#include "accounting/assets/conFIBUANLAGEN.h"
#include "platform/DataGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

using accounting::assets::conFIBUANLAGEN;

// Asset 51 carries a price, a date and a book value, while asset 52 has zeros in all three, so the
// tests can tell real values from absent ones.
class AssetWindow : public AssetFixture
{
protected:
    void SetUp() override
    {
        // Must come first, as the rows below go into the year that the base fixture provides.
        AssetFixture::SetUp();
        yearRow(QStringLiteral("INSERT INTO ANLAGEN (ID, INVENTARNUMMER, BEZEICHNUNG, BILANZPOSTEN, BILANZKONTO, "
                               "GUVKONTO, AFA_METHODE, ANSCHAFFUNG_AM, ANSCHAFFUNG_PREIS, BUCHWERT3112) VALUES "
                               "(?, ?, ?, 'Sachanlagen', 420, 4830, 'linear', ?, ?, ?)"),
                {{51, 1, QStringLiteral("Rasenmäher"), conv::dateTime(QDate(2026, 7, 1)), 12000.0, 10800.0},
                 {52, 2, QStringLiteral("Tor"), 0, 0.0, 0.0}});
        year->Reload_Anlagenbuchhaltung();
        // The window shows the register it is given here, so this has to follow the reload.
        window.setParentObj(year->Anlagen());
    }
    QString sum() const { return window.findChild<QLabel *>(QStringLiteral("lblSUMME"))->text(); }
    QAction *menu(const char *name) const { return window.findChild<QAction *>(QLatin1String(name)); }

    // Constructed together with the fixture object, before SetUp runs, and therefore without a
    // register until setParentObj.
    conFIBUANLAGEN window;
};

TEST_F(AssetWindow, TheListShowsTheAssetsWithEmptyCellsForNoValueAndTheTotalBookValue)
{
    platform::DataGrid &grid = *window.Grid();
    ASSERT_EQ(grid.RowCount(), 2);
    // The total is 10.800,00 from the mower plus 0 from the gate.
    EXPECT_EQ(sum(), QStringLiteral("BUCHWERT: 10.800,00"));
    choose(grid, 1);
    EXPECT_EQ(grid.CellText(grid.Row(), QStringLiteral("PREIS")), QStringLiteral("12.000,00"));
    EXPECT_EQ(grid.CellText(grid.Row(), QStringLiteral("ANSCHAFFUNG_AM")), QStringLiteral("01.07.2026"));
    // Account numbers as the chart shows them.
    EXPECT_EQ(grid.CellText(grid.Row(), QStringLiteral("BILANZKONTO")), QStringLiteral("0420"));
    EXPECT_EQ(grid.CellText(grid.Row(), QStringLiteral("GUVKONTO")), QStringLiteral("4830"));
    // The gate's zeros appear as empty cells, not as "0,00" or as a date.
    choose(grid, 2);
    EXPECT_TRUE(grid.CellText(grid.Row(), QStringLiteral("PREIS")).isEmpty());
    EXPECT_TRUE(grid.CellText(grid.Row(), QStringLiteral("BUCHWERT")).isEmpty());
    EXPECT_TRUE(grid.CellText(grid.Row(), QStringLiteral("ANSCHAFFUNG_AM")).isEmpty());
    // The context menu offers every command of the buttons but the carry-over.
    for (const char *entry :
         {"mnuPopUpNeu", "mnuPopUpBearbeiten", "mnuPopUpLoeschen", "mnuPopUpFortschreibung",
          "mnuPopUpKarteiblattDrucken", "mnuPopUpAlleKarteiblaetterDrucken", "mnuPopUpAnlagenspiegelDrucken"})
        EXPECT_NE(menu(entry), nullptr) << entry;
}

TEST_F(AssetWindow, CancellingANewAssetLeavesNoRowAndDeletingAsksFirst)
{
    formScript = [](QDialog &form) { click(form, "cmdAbbrechen"); };
    menu("mnuPopUpNeu")->trigger();
    // Shows that the details dialog really opened and was cancelled, since the unchanged counts
    // below would also hold if the command had done nothing.
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fFIBUAnlagenDetails")});
    EXPECT_EQ(window.Grid()->RowCount(), 2);
    EXPECT_EQ(year->Anlagen()->CountAll(), 2);

    choose(*window.Grid(), 1);
    // Declined first, so the row must stay; the same command with vbYes then removes it from the
    // grid and from the table.
    answers = {platform::vbNo};
    window.XX_Loeschen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Anlage löschen möchten?"));
    EXPECT_EQ(window.Grid()->RowCount(), 2);
    answers = {platform::vbYes};
    window.XX_Loeschen();
    EXPECT_EQ(window.Grid()->RowCount(), 1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")).toInt(), 1);
    // Only the gate is left. The total is written as 0,00 even though the gate's own cell is
    // empty.
    EXPECT_EQ(sum(), QStringLiteral("BUCHWERT: 0,00"));
}

TEST_F(AssetWindow, TheRunFromTheContextMenuIsTheButtonsRunAndTheListShowsItsResult)
{
    // Puts the book value back to the full 12.000, so that the stored 10.800 checked at the end
    // can only come from the run: 12.000 * 20 % * 6/12 = 1.200.
    yearRow(QStringLiteral("UPDATE ANLAGEN SET AFA_SATZ = 20, AFA_EJ_MONATE = 6, AFA_EJ_BETRAG = 1200, "
                           "ANSCHAFFUNGSKOSTEN0101 = 0, BUCHWERT3112 = 12000 WHERE ID = 51"),
            {{}});
    yearRow(QStringLiteral("INSERT INTO ANLAGENZUABGAENGE (ID, ID_ANLAGE, ART, BETRAG) VALUES (?, 51, 1, 12000)"),
            {{71}});
    formScript = [](QDialog &form) {
        type(form, "txtVON", QStringLiteral("01.12.2026"));
        type(form, "txtBIS", QStringLiteral("31.12.2026"));
        click(form, "cmdFortschreibung");
    };
    menu("mnuPopUpFortschreibung")->trigger();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // 12.000 less half a year's 20 %; the list reads the register anew.
    EXPECT_EQ(sum(), QStringLiteral("BUCHWERT: 10.800,00"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BUCHWERT3112 FROM ANLAGEN WHERE ID = 51")).toDouble(), 10800.0);
    // The gate is marked as carried forward too, although it has no price to depreciate.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN WHERE KZFORTSCHREIBUNG = TRUE")).toInt(), 2);
}

TEST_F(AssetWindow, AnAutomaticAdditionOfACancelledEditIsNotMadeTwice)
{
    yearRow(QStringLiteral("UPDATE ANLAGEN SET AFA_EJ_MONATE = 6 WHERE ID = 51"), {{}});
    year->Reload_Anlagenbuchhaltung();
    // The reload read the changed months into the register, so the window is given the register
    // again before the row is chosen.
    window.setParentObj(year->Anlagen());
    choose(*window.Grid(), 1);
    // cmdEintragen makes the addition inside the dialog, and cmdAbbrechen has to take it back
    // along with the rest of the edit.
    formScript = [](QDialog &form) {
        click(form, "cmdEintragen");
        click(form, "cmdAbbrechen");
    };
    window.XX_Bearbeiten();
    // Checked on the object in memory: an addition left behind here would be stored together with
    // the one made by the second edit.
    EXPECT_EQ(year->Anlagen()->Item(1)->Zugaenge()->CountAll(), 0);
    formScript = [](QDialog &form) {
        click(form, "cmdEintragen");
        click(form, "cmdOK");
    };
    window.XX_Bearbeiten();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // One row after two clicks on cmdEintragen, as only the confirmed edit counts.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = 51")).toInt(), 1);
}

TEST_F(AssetWindow, TheListShowsWhatAnotherWindowStoresOnceBackInTheEventLoop)
{
    // A second register window over the register as it reads it, as another program window holds it.
    year->Reload_Anlagenbuchhaltung();
    conFIBUANLAGEN other;
    other.setParentObj(year->Anlagen());
    platform::DataGrid &grid = *window.Grid();
    // Translates the asset's position in the register into its grid row, so the checks don't
    // depend on the two being equal.
    const auto nameAt = [&grid](int position) {
        return grid.CellText(grid.RowOfItem(position), QStringLiteral("BEZEICHNUNG"));
    };

    choose(*other.Grid(), 2);
    formScript = [](QDialog &form) {
        type(form, "txtBEZEICHNUNG", QStringLiteral("Fußballtor"));
        click(form, "cmdOK");
    };
    other.XX_Bearbeiten();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(nameAt(2), QStringLiteral("Tor")) << "not while the other window still saves";
    // The first window takes over the change from the event loop, so without this call its grid
    // would still read "Tor".
    QCoreApplication::processEvents();
    EXPECT_EQ(nameAt(2), QStringLiteral("Fußballtor"));

    formScript = [](QDialog &form) {
        // The cast to a reference throws if any form other than the details dialog opens, rather
        // than typing into the wrong one.
        typeAsset(dynamic_cast<accounting::assets::fFIBUAnlagenDetails &>(form),
                  {"3", "Ballmaschine", "Sachanlagen", "01.12.2026", "1.000,00", "5", "linear", "1"});
        click(form, "cmdOK");
    };
    other.XX_Neu();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Stops here if the new asset was not stored, so that a refused save is not mistaken for a
    // list that failed to refresh.
    ASSERT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN")).toInt(), 3) << lastMessage().toStdString();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(nameAt(3), QStringLiteral("Ballmaschine"));
    // 10.800 for the mower, 0 for the gate and 1.000 for the new asset, which no run has
    // depreciated yet.
    EXPECT_EQ(sum(), QStringLiteral("BUCHWERT: %1").arg(QStringLiteral("11.800,00")));
}

// The register asks no right of its own, whatever the user may do in the accounting's master data: assets are
// saved, given movements and deleted by whoever may open the window, as the depreciation run is.
class AssetWindowWithoutMasterDataRight : public AssetWindow
{
protected:
    // An empty list replaces the fixture's rights, while the assets and the window from
    // AssetWindow's SetUp stay the same.
    std::initializer_list<qint32> rights() const override { return {}; }
};

TEST_F(AssetWindowWithoutMasterDataRight, AssetsAreSavedGivenMovementsAndDeleted)
{
    choose(*window.Grid(), 2);
    formScript = [](QDialog &form) {
        // cmdZugang opens the movement form from within the details dialog, so this script runs a
        // second time, nested, and must return before it reaches the dialog's own steps.
        if (form.objectName() == QLatin1String("fFIBUAnlagenZuAbgang")) {
            type(form, "txtBETRAG", QStringLiteral("300,00"));
            click(form, "cmdSpeichern");
            return;
        }
        type(form, "txtBEZEICHNUNG", QStringLiteral("Fußballtor"));
        click(form, "cmdZugang");
        click(form, "cmdOK");
    };
    window.XX_Bearbeiten();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // A refusal for want of a right could show up as a message instead of an error, so both are
    // checked.
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BEZEICHNUNG FROM ANLAGEN WHERE ID = 52")).toString(),
              QStringLiteral("Fußballtor"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT SUM(BETRAG) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = 52")).toDouble(),
              300.0);

    // Deletes the other asset, which leaves the one just edited out of the check.
    choose(*window.Grid(), 1);
    answers = {platform::vbYes};
    window.XX_Loeschen();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGEN WHERE ID = 51")).toInt(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
