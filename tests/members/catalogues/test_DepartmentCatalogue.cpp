// The department page of the catalogue window: the main club's locked number, new departments with the dialog's
// rules, the head and the bank code chosen in their pick lists, and the refusals for departments in use.

#include "platform/PlainText.h"
#include "UserInput.h"
#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiSTAMM_ABT.h"
#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fSTAMM_ABT.h"
#include "members/catalogues/fStammdaten.h"
#include "platform/DataGrid.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QLabel>
#include <QPushButton>

namespace {

using members::catalogues::bapiSTAMM_ABT;
using members::catalogues::fStammdaten;

// The tests select a department in the grid, prepare a form script and then call a page action,
// which opens the dialog and runs the script. Departments are the STAMM1 rows with ART 'A'; dues
// keys share the table under ART 'B'. SetUp leaves exactly three departments, 0, 1 and 2, and many
// of the expected counts build on that.
class DepartmentCatalogue : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // The page types are registered before the window is asked for its department page.
        members::catalogues::registerCataloguePages();
        // The user gets right 104, without which the page neither opens a dialog nor deletes.
        createUser(QStringLiteral("admin"), {104});
        // Removes the departments the fixture came with, so the numbers and counts below are
        // exact.
        execute(QStringLiteral("DELETE FROM STAMM1 WHERE ART = 'A'"));
        // Only "Fußball" has a federation number; the 0 of the others is expected to show as an
        // empty cell.
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, NR_VERBAND, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(9000, 'A', 0, 'Hauptverein', 0, 0, 0, 0, 0, 0), "
                               "(9001, 'A', 1, 'Fußball', 4711, 0, 0, 0, 0, 0), "
                               "(9002, 'A', 2, 'Tennis', 0, 0, 0, 0, 0, 0)"));
        // Assigns an address to department 1, which puts it in use and makes its deletion refused.
        // Department 2 stays unassigned and can be deleted.
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (9100, 77, 1, 'A')"));
        application->Reload(); // the catalogues are read anew with these departments
        window = std::make_unique<fStammdaten>();
        window->setParentObj(application->Stammdaten());
        window->setTyp(members::catalogues::TypAbteilungen);
        // The cast is unchecked and relies on the page type asked for; the window keeps the page,
        // this is just a pointer to it.
        page = static_cast<bapiSTAMM_ABT *>(window->page(members::catalogues::TypAbteilungen));
    }

    // Compares the displayed number, with rows counting from 1. If no row matches, the selection
    // stays where it was, so callers must pass a number that is in the list.
    void selectNumber(const QString &nr)
    {
        for (int row = 1; row <= page->Grid()->RowCount(); ++row)
            if (page->Grid()->CellText(row, QStringLiteral("NR")) == nr)
                page->Grid()->setRow(row);
    }

    // Answers the dialog with number and name, saving or cancelling; records what it showed.
    void scriptDialog(const QString &nr, const QString &name, bool save)
    {
        // The arguments are captured by value because the script runs later, when the page action
        // opens the dialog and this method has long returned. What it sees goes into the fixture's
        // members.
        formScript = [=, this](QDialog &form) {
            auto *numberField = form.findChild<basisTextbox *>(QStringLiteral("txtNR"));
            // Lock, number and title are recorded before anything is typed, so the number is the
            // one the dialog offered.
            numberWasLocked = numberField->ReadOnly();
            shownNumber = numberField->Text();
            shownTitle = form.windowTitle();
            // A null string means "leave the field as it is", which lets a test keep the offered
            // number or open the dialog without changing it.
            if (!nr.isNull())
                numberField->setText(nr);
            if (!name.isNull())
                form.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
            form.findChild<QPushButton *>(save ? QStringLiteral("cmdSpeichern") : QStringLiteral("cmdAbbrechen"))
                ->click();
            // A refused save leaves the dialog open, so it is cancelled to let the page action
            // finish.
            if (save && form.result() != QDialog::Accepted)
                form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
        };
    }

    // Reads the table and not the grid, so an entry that is listed but was never saved does not
    // count.
    qint32 departments() { return scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART = 'A'")).toInt(); }

    void TearDown() override
    {
        // The window shows the application's master data, so it is destroyed before the base class
        // cleans up.
        window.reset();
        UsersClubFixture::TearDown();
    }

    std::unique_ptr<fStammdaten> window;
    bapiSTAMM_ABT *page = nullptr;
    // This and the next two hold what the last scripted dialog showed; each run overwrites them.
    bool numberWasLocked = false;
    QString shownTitle;
    QString shownNumber;
};

TEST_F(DepartmentCatalogue, ListsNumberNameAndFederationNumber)
{
    // Stops here if the window has no department page, before the pointer is used.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Grid()->RowCount(), 3);
    selectNumber(QStringLiteral("1"));
    // The grid column has its own caption here, while the number column is addressed by its
    // database name.
    EXPECT_EQ(page->Grid()->CellText(page->Grid()->Row(), QStringLiteral("Verbandsnummer")), QStringLiteral("4711"));
    selectNumber(QStringLiteral("2"));
    // The stored 0 is shown as no number at all, not as "0".
    EXPECT_EQ(page->Grid()->CellText(page->Grid()->Row(), QStringLiteral("Verbandsnummer")), QString());
    EXPECT_EQ(page->Grid()->CellText(page->Grid()->Row(), QStringLiteral("ABTEILUNGSLEITER")), QString());
}

TEST_F(DepartmentCatalogue, NumberZeroIsLockedAndOthersAreNot)
{
    const struct
    {
        const char *nr;
        bool locked;
    } cases[] = {{"0", true}, {"1", false}, {"2", false}};
    for (const auto &c : cases) {
        selectNumber(QLatin1String(c.nr));
        // Changes nothing and cancels, so the three departments can be opened one after another
        // without affecting each other.
        scriptDialog(QString(), QString(), false);
        page->XX_ShowProperties();
        EXPECT_EQ(numberWasLocked, c.locked) << c.nr;
        EXPECT_EQ(shownTitle, QStringLiteral("Abteilung bearbeiten")) << c.nr;
    }
}

TEST_F(DepartmentCatalogue, NewDepartmentsFollowTheDialogRules)
{
    // The cases share one database and run in order. Number 5 is first refused for its missing
    // name and then saved, which also shows that the refused attempt did not use the number up.
    const struct
    {
        const char *nr;
        const char *name;
        const char *message; // the refusal shown, or nullptr when saved
    } cases[] = {
        {"", "Leichtathletik", "Die Abteilungs-Nr 0 ist bereits vergeben."},
        {"1", "Leichtathletik", "Die Abteilungs-Nr 1 ist bereits vergeben."},
        {"5", "", "Bitte geben Sie einen Namen ein."},
        {"5", "Leichtathletik", nullptr},
    };
    for (const auto &c : cases) {
        messages.clear();
        // Counted anew for each case: a refusal must leave the count as it was, a save must raise
        // it by one, here from 3 to 4.
        const qint32 before = departments();
        scriptDialog(QString::fromUtf8(c.nr), QString::fromUtf8(c.name), true);
        page->XX_Neuanlage();
        EXPECT_EQ(shownTitle, QStringLiteral("Neue Abteilung")) << c.nr << c.name;
        if (c.message) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.nr << c.name;
            EXPECT_EQ(departments(), before) << c.nr << c.name;
        } else {
            EXPECT_EQ(departments(), before + 1) << c.nr << c.name;
            EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART = 'A' AND NR = 5")).toString(),
                      QStringLiteral("Leichtathletik"));
        }
    }
    // The refused ones, cancelled afterwards, left the list again.
    EXPECT_EQ(page->Grid()->RowCount(), 4);
}

// "Neue Abteilung" offers the first number no department holds, never the main club's 0; saved as offered, the next
// new department is offered the one after it. The dues keys' numbers do not count.
TEST_F(DepartmentCatalogue, ANewDepartmentIsOfferedTheFirstFreeNumber)
{
    // A dues key with number 3, the very number expected for the new department. If dues keys
    // counted, the first offer would be 4.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, JB, JB2, JB3, JB4, JB5) VALUES "
                           "(9003, 'B', 3, 'Jahresbeitrag', 1, 0, 0, 0, 0, 0)"));
    // With 0, 1 and 2 taken the first offer is 3; once that is saved, the second is 4.
    for (const char *expected : {"3", "4"}) {
        messages.clear();
        // The null number keeps the offer untouched, so the row found below was saved under the
        // offered number.
        scriptDialog(QString(), QStringLiteral("Abteilung %1").arg(QLatin1String(expected)), true);
        page->XX_Neuanlage();
        EXPECT_EQ(shownNumber, QLatin1String(expected));
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART = 'A' AND NR = ?"), {expected}).toString(),
                  QStringLiteral("Abteilung %1").arg(QLatin1String(expected)));
    }
}

TEST_F(DepartmentCatalogue, TheHeadIsPickedFromTheAddressesAndRemovedWithDelete)
{
    // Two addresses to choose from, so that picking the right one is distinguishable from picking
    // the first.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, NAME1, VORNAME, ORT) VALUES "
                           "(77, 77, 12, 'Becker', 'Anna', 'Kassel'), (78, 78, 13, 'Yilmaz', 'Deniz', 'Bonn')"));
    // Reads the stored address number of department 1 straight from the table, past anything the
    // page may still hold.
    const auto head = [this] {
        return scalar(QStringLiteral("SELECT ABT_ADINR FROM STAMM1 WHERE ART = 'A' AND NR = 1"));
    };
    // Each case changes what the previous one stored, from 78 to 77 to nothing, so a save that
    // wrote nothing would be noticed. A removed head is expected as an empty value, not as 0.
    const struct
    {
        const char *picked; // the surname clicked in the pick list; nullptr: Delete in the field
        const char *shown;
        QVariant stored;
    } cases[] = {
        {"Yilmaz", "Deniz Yilmaz", 78},
        {"Becker", "Anna Becker", 77},
        {nullptr, "", QVariant()},
    };
    for (const auto &c : cases) {
        // Selected anew for each case, so the test does not depend on where the selection stands
        // after a save.
        selectNumber(QStringLiteral("1"));
        QString shown;
        formScript = [&](QDialog &form) {
            form.show();
            auto *field = form.findChild<basisTextbox *>(QStringLiteral("txtABT_ADINR"));
            if (c.picked) {
                EXPECT_TRUE(userinput::pickInList(*field, QStringLiteral("ADRESSEN.NAME1"), QLatin1String(c.picked)));
            } else {
                // The key goes to the inner input widget, where a user's keystroke would arrive.
                EXPECT_TRUE(userinput::pressKey(*field->input(), Qt::Key_Delete));
            }
            // The field shows first name and surname although the list was searched by surname; it
            // is read before saving, while the dialog is open.
            shown = field->Text();
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        };
        page->XX_ShowProperties();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(head(), c.stored) << c.shown;
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(DepartmentCatalogue, TheBankCodeIsPickedFromTheAddressesAndNamesItsBank)
{
    // The only source of the bank name in this test: the dialog has to find it through the address
    // that uses the code.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, NAME1, BLZ, BANKNAME) VALUES "
                           "(77, 77, 12, 'Becker', '52050353', 'Kasseler Sparkasse')"));
    selectNumber(QStringLiteral("2"));
    formScript = [&](QDialog &form) {
        form.show();
        auto *code = form.findChild<basisTextbox *>(QStringLiteral("txtBLZ"));
        auto *bank = form.findChild<basisTextbox *>(QStringLiteral("txtBANKNAME"));
        // Tried first, while the bank name is still empty, so the name seen after the pick can
        // only come from the pick.
        EXPECT_TRUE(userinput::typeAndLeave(*code, QStringLiteral("99999999")));
        EXPECT_EQ(bank->Text(), QString()) << "a code no address uses names no bank";
        EXPECT_TRUE(userinput::pickInList(*code, QStringLiteral("BLZ"), QStringLiteral("52050353")));
        EXPECT_EQ(code->Text(), QStringLiteral("52050353"));
        EXPECT_EQ(bank->Text(), QStringLiteral("Kasseler Sparkasse"));
        EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
    };
    page->XX_ShowProperties();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ FROM STAMM1 WHERE ART = 'A' AND NR = 2")).toString(),
              QStringLiteral("52050353"));
    // The field called txtBANKNAME is stored in the column INSTITUT, so code and name are checked
    // separately.
    EXPECT_EQ(scalar(QStringLiteral("SELECT INSTITUT FROM STAMM1 WHERE ART = 'A' AND NR = 2")).toString(),
              QStringLiteral("Kasseler Sparkasse"));
}

// The federation number is a number in the database: a letter typed into it is dropped and said below the field as
// it is typed, never dropped unseen ("V-T1" turned into 1 without a word), and no message box takes the keys typed
// after it.
TEST_F(DepartmentCatalogue, LettersInTheFederationNumberAreDroppedAndSaidBelowTheField)
{
    // This department has no federation number, so the field starts empty and its text afterwards
    // comes from the typing alone.
    selectNumber(QStringLiteral("2"));
    formScript = [&](QDialog &form) {
        form.show();
        auto *number = form.findChild<basisTextbox *>(QStringLiteral("txtNR_VERBAND"));
        // Of the four characters V, - and T are dropped and the 1 stays, which gives the "1"
        // expected below.
        EXPECT_TRUE(userinput::typeInto(*number->textBox(), QStringLiteral("V-T1")));
        // Checked while the dialog is still open, right after the typing, because a message box
        // would have appeared at that moment.
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        // The next line reads the label's text, so a missing label has to end the script here.
        ASSERT_NE(number->refusalShown(), nullptr);
        EXPECT_EQ(number->refusalShown()->text(), QStringLiteral("In diesem Feld sind nur Ziffern erlaubt."));
        EXPECT_EQ(number->Text(), QStringLiteral("1"));
        EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
    };
    page->XX_ShowProperties();
}

TEST_F(DepartmentCatalogue, DeletingRefusesTheMainClubAndDepartmentsInUse)
{
    // Number 0 is refused as the main club and 1 because of its assigned address. For 2 the
    // message is the confirmation question, and the count drops from 3 to 2.
    const struct
    {
        const char *nr;
        const char *message;
        qint32 left;
    } cases[] = {
        {"0", "Dieser Stammdatensatz kann nicht gelöscht werden, das ist eine Standardabteilung!", 3},
        {"1", "Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!", 3},
        {"2", "Möchten Sie diese Abteilung und deren zugehörige Datensätze wirklich löschen?", 2},
    };
    for (const auto &c : cases) {
        selectNumber(QLatin1String(c.nr));
        // Set before each deletion, so a confirmation is answered with yes. A refused department
        // must survive even then.
        answers = {platform::vbYes};
        page->XX_Loeschen();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.nr;
        EXPECT_EQ(departments(), c.left) << c.nr;
    }
    EXPECT_EQ(page->Grid()->RowCount(), 2);
}

TEST_F(DepartmentCatalogue, WithoutRight104NothingOpensOrIsDeleted)
{
    // Takes the rights away after the window was built and without a reload, so the page has to
    // notice the change when an action is called.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    bool opened = false;
    // Replaces the usual script with a mere marker: any dialog that opens at all is noticed.
    formScript = [&](QDialog &) { opened = true; };
    // Department 2 is the one that could otherwise be deleted, so if it survives, the missing
    // right is the reason.
    selectNumber(QStringLiteral("2"));
    page->XX_Neuanlage();
    page->XX_ShowProperties();
    // With yes waiting, a deletion that got as far as asking would go through and lower the count
    // to 2.
    answers = {platform::vbYes};
    page->XX_Loeschen();
    EXPECT_FALSE(opened);
    EXPECT_EQ(departments(), 3);
}

} // namespace
