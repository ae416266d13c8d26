// The catalogues of a club made on the first start, reached as its user reaches them: "Stammdaten › Abteilungen"
// in the program's frame, the tab of the dues keys, "Neu", the dialog filled in by clicks and keys, "Speichern".

#include "FrameFixture.h"
#include "StoredRows.h"
#include "UserInput.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "members/catalogues/bapiSTAMM_BS.h"
#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "members/MemberTools.h"
#include "members/PageToolbar.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

using members::catalogues::fStammdaten;

// The one test drives two nested steps, catalogue window and then dues key dialog, through a
// single handler for opened forms. It compares what the dialogs showed with what the database
// holds afterwards.
class CataloguesOfANewClub : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Runs after the base set-up and before the test starts the program, so the actions are
        // there when the menu entry is triggered.
        members::registerFrameActions();
    }

    // A name the form lacks is recorded as a failure with that name, but null is still returned.
    // The callers dereference the result at once, so the names must match the form.
    static basisTextbox *field(QWidget &form, const char *name)
    {
        auto *found = form.findChild<basisTextbox *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// A club without sections has the whole club, department 0, as its only department: its dues keys belong to it.
TEST_F(CataloguesOfANewClub, ADuesKeyOfTheWholeClubIsSavedThroughTheCatalogueWindow)
{
    ASSERT_NE(kalvera::Main(QString()), nullptr) << messages.join(u'\n').toStdString();
    // Drops whatever the start reported, so that the check for no messages at the end covers the
    // catalogue steps alone.
    messages.clear();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    // Taken from the running frame, so the rows are read from the database the dialogs write to.
    const QString database = frame->ParentObj()->context().DBLayer()->DBName();
    ASSERT_EQ(storedRows(database, QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART = 'A' COLLATE BINARY")),
              "0.0|Hauptverein");

    QStringList shown;
    QString departmentShown;
    // Called for the catalogue window and again for the dialog that "Neu" opens. An ASSERT in here
    // leaves the handler, not the test.
    otherForm = [&](QDialog &form) {
        shown << form.objectName();
        userinput::open(form);
        if (auto *window = qobject_cast<fStammdaten *>(&form)) {
            QTabBar *tabs = window->tabs()->tabBar();
            const int tab = members::catalogues::TypBeitragsschluessel;
            // The constant serves as a tab index; the caption proves that it still points at the
            // dues keys.
            ASSERT_EQ(tabs->tabText(tab), QStringLiteral("&G - Beitragsschlüssel"));
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
            // The current page is read after the click, so the cast fails if the click did not
            // change the tab.
            auto *page = qobject_cast<members::catalogues::bapiSTAMM_BS *>(window->tabs()->currentWidget());
            ASSERT_NE(page, nullptr);
            QToolButton *add = members::toolbarButton(page->toolbar(), QStringLiteral("NEW"));
            ASSERT_NE(add, nullptr);
            EXPECT_TRUE(userinput::clickAtCentre(*add));
            form.reject();
            return;
        }
        ASSERT_EQ(form.objectName(), QStringLiteral("fSTAMM_BS"));
        EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtNummer"), QStringLiteral("20")));
        EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtName"), QStringLiteral("Vereinsbeitrag")));
        EXPECT_TRUE(
            userinput::chooseInCombo(*field(form, "txtZahlungsweise")->comboBox(), QStringLiteral("[1] jährlich")));
        EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtBuchungstext"), QStringLiteral("Beitrag")));
        EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtJahresbetrag"), QStringLiteral("120,00")));
        QStringList offered;
        EXPECT_TRUE(userinput::pickInList(*field(form, "txtAbteilung"), QStringLiteral("NAME"),
                                          QStringLiteral("Hauptverein"), &offered));
        EXPECT_EQ(offered, QStringList{QStringLiteral("Hauptverein")});
        // Read before saving, while the dialog still shows its fields.
        departmentShown = field(form, "txtAbteilung")->Text();
        EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        // A refused save leaves the dialog open; rejecting it lets the test go on to its
        // expectations.
        if (form.isVisible())
            form.reject();
    };
    frame->MenuClick(QStringLiteral("mnuStammdatenSonstigeAbteilungen"));

    EXPECT_EQ(shown, (QStringList{QStringLiteral("fStammdaten"), QStringLiteral("fSTAMM_BS")}));
    EXPECT_EQ(departmentShown, QStringLiteral("Hauptverein"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Traces the entries into their columns: "[1] jährlich" becomes ZW 1.0, "120,00" becomes JB
    // 120.0 and "Hauptverein" becomes ABTEILUNG_NR 0. BERECH_ART 1 was not entered by the test.
    EXPECT_EQ(storedRows(database, QStringLiteral("SELECT NR, NAME, ABTEILUNG_NR, ZW, ZEICHEN1, JB, BERECH_ART "
                                                  "FROM STAMM1 WHERE ART = 'B' COLLATE BINARY")),
              "20.0|Vereinsbeitrag|0|1.0|Beitrag|120.0|1");
}

} // namespace
