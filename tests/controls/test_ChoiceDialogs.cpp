// The department, folder and list choice dialogs: what each hands back after OK, "Abbrechen" and closing.

#include "ClubFixture.h"
#include "controls/fAbtWaehlen.h"
#include "controls/fAuswahl.h"
#include "controls/fPfadWaehlen.h"
#include "tavoro/masterdata/clsSTAMM1.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fills and shows the three choice dialogs, ends them with OK, "Abbrechen" or closing, and reads
// the result from their members. The department dialog answers with a number in AbteilungsNr,
// where -1 means no single department; the other two set Cancel, and the folder dialog also gives
// Directory. Several tests show one dialog more than once, because a choice left from an earlier
// OK must not outlive a later cancel. The fixture supplies departments 3 and 7, and the list and
// folder tests do without it.
class DepartmentChoice : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // Departments 3 and 7 may already be in the club's data; without the deletion the list
        // could show more than the two lines the tests count.
        execute(QStringLiteral("DELETE FROM STAMM1 WHERE ART='A' AND NR IN (3, 7)"));
        // The amounts are set because the load stops at a NULL amount.
        const QString insert = QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, ZW, BEITR_ART, "
                                              "BERECH_ART, JB, JB2, JB3, JB4, JB5) "
                                              "VALUES (?, 'A', ?, ?, 0, 1, 1, '1', 0, 0, 0, 0, 0)");
        execute(insert, {9001, 7, QStringLiteral("Tennis")});
        execute(insert, {9002, 3, QStringLiteral("Fußball")});
    }

    // The numbers go into the IN clause as they stand, so "3,7" selects two departments and "99"
    // none. The order by NR puts "Fußball" first although it is inserted second.
    std::shared_ptr<clsSTAMM1> departments(const QString &numbers)
    {
        auto list = std::make_shared<clsSTAMM1>();
        list->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE NR IN (") + numbers +
                             QStringLiteral(") AND ART='A' order by NR ASC"));
        return list;
    }

    fAbtWaehlen dialog;
};

} // namespace

TEST_F(DepartmentChoice, ListsTheDepartmentsAndHandsBackTheChosenNumber)
{
    dialog.setParentObj(departments(QStringLiteral("3,7")));
    dialog.show();
    ASSERT_EQ(dialog.lstAbteilung()->count(), 2);
    EXPECT_EQ(dialog.lstAbteilung()->item(0)->text(), QStringLiteral("[3] Fußball"));
    EXPECT_EQ(dialog.lstAbteilung()->item(1)->text(), QStringLiteral("[7] Tennis"));
    // The first line is marked after loading, so OK has a choice even if the user marks nothing;
    // the test moves to the second line to tell the two apart.
    EXPECT_EQ(dialog.lstAbteilung()->currentRow(), 0);
    EXPECT_EQ(dialog.lblBeschriftung()->text(),
              QStringLiteral("Bitte wählen Sie, welche Abteilung verwendet werden soll."));
    EXPECT_FALSE(dialog.IsDirty());

    dialog.lstAbteilung()->setCurrentRow(1);
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.AbteilungsNr, 7);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DepartmentChoice, ADoubleClickOnALineChoosesIt)
{
    dialog.setParentObj(departments(QStringLiteral("3,7")));
    dialog.show();
    QListWidget *list = dialog.lstAbteilung();
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list. The dialog has to be shown first for the layout to be real.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(dialog.AbteilungsNr, 7);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DepartmentChoice, AbbrechenAndClosingMeanAllDepartments)
{
    dialog.setParentObj(departments(QStringLiteral("3,7")));
    dialog.show();
    dialog.lstAbteilung()->setCurrentRow(1);
    dialog.cmdOK_Click();
    // Makes sure a real choice is present, so that the -1 after "Abbrechen" cannot be a leftover
    // starting value.
    ASSERT_EQ(dialog.AbteilungsNr, 7);

    dialog.show();
    dialog.cmdAbbrechen_Click();
    EXPECT_EQ(dialog.AbteilungsNr, -1);

    // Set by hand for the same reason: closing must overwrite the 3.
    dialog.AbteilungsNr = 3;
    dialog.show();
    dialog.close();
    EXPECT_EQ(dialog.AbteilungsNr, -1);
}

TEST_F(DepartmentChoice, AnEmptyListRefusesOkWithAnErrorAndCancelsWithMinusOne)
{
    dialog.setParentObj(departments(QStringLiteral("99")));
    dialog.show();
    EXPECT_EQ(dialog.lstAbteilung()->count(), 0);
    // With no line to take, OK records one error and leaves the dialog open. The errors are then
    // cleared so that the cancel starts from none.
    dialog.cmdOK_Click();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_TRUE(dialog.isVisible());
    errors.Clear();

    dialog.cmdAbbrechen_Click();
    EXPECT_EQ(dialog.AbteilungsNr, -1);
}

TEST_F(DepartmentChoice, SettingNoCollectionEmptiesTheList)
{
    dialog.setParentObj(departments(QStringLiteral("3,7")));
    // A null collection must clear the lines of the one before, not leave them standing.
    dialog.setParentObj(nullptr);
    EXPECT_EQ(dialog.lstAbteilung()->count(), 0);
}

TEST(ListChoice, OkAbbrechenAndClosingSetCancel)
{
    fAuswahl dialog;
    dialog.lstWerte()->addItems({QStringLiteral("Normaler Beitrag"), QStringLiteral("Beitrag als Spende")});
    dialog.lstWerte()->setCurrentRow(0);
    dialog.show();
    dialog.lstWerte()->setCurrentRow(1);
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Cancel);
    EXPECT_EQ(dialog.lstWerte()->currentRow(), 1);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.cmdAbbrechen_Click();
    EXPECT_TRUE(dialog.Cancel);

    dialog.show();
    // This OK sets Cancel back to false, so the true at the end can only come from closing the
    // window.
    dialog.cmdOK_Click();
    ASSERT_FALSE(dialog.Cancel);
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.Cancel);
}

TEST(FolderChoice, OkHandsBackTheFolderListsPath)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Export")));
    const QString target = QDir(folder.path()).filePath(QStringLiteral("Export"));
    fPfadWaehlen dialog;
    dialog.setWindowTitle(QStringLiteral("DTAUS erzeugen in"));
    dialog.setPath(target);
    dialog.show();
    // Path() uses forward slashes, while Directory after OK has the platform's separators; on
    // Windows the two differ for the same folder.
    EXPECT_EQ(dialog.Path(), QDir::cleanPath(target));
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Cancel);
    EXPECT_EQ(dialog.Directory, QDir::toNativeSeparators(QDir::cleanPath(target)));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FolderChoice, AbbrechenAndTheCloseButtonCancelWithoutAFolder)
{
    fPfadWaehlen dialog;
    dialog.show();
    // OK without a path set still yields a folder, so the dialog starts with one. The cancel that
    // follows has to empty it again.
    dialog.cmdOK_Click();
    ASSERT_FALSE(dialog.Cancel);
    ASSERT_FALSE(dialog.Directory.isEmpty());

    dialog.show();
    dialog.cmdAbbrechen_Click();
    EXPECT_TRUE(dialog.Cancel);
    EXPECT_TRUE(dialog.Directory.isEmpty());

    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.Cancel);
}

TEST(FolderChoice, ADriveMovesTheFolderListToItsRootAndAnUnreadableOneFallsBack)
{
    QTemporaryDir folder;
    fPfadWaehlen dialog;
    const QString firstDrive = QDir::drives().first().absoluteFilePath();

    dialog.setPath(folder.path());
    // Choosing a drive leaves the current folder and goes to the drive's root.
    dialog.setDrive(firstDrive);
    EXPECT_EQ(dialog.Path(), QDir::cleanPath(firstDrive));

    dialog.setPath(folder.path());
    // This folder was never created, so it cannot be read as a drive. The dialog falls back to the
    // drive it had and shows that drive's root, not the folder set just before.
    dialog.setDrive(QDir(folder.path()).filePath(QStringLiteral("kein Laufwerk")));
    EXPECT_EQ(dialog.Path(), QDir::cleanPath(firstDrive));
    EXPECT_EQ(dialog.CurrentDrive(), firstDrive);
}
