// The system control panel: the applets as the club database brings them, reloading after a change of the table,
// what a double-click opens (by key in any capitals), the restart notices, the applets without a screen yet, and
// the users list opened from the panel refusing an action without its right.

#include "UsersClubFixture.h"

#include "admin/conSYSTEMSTRG.h"
#include "admin/fBenutzerRechteGrid.h"
#include "admin/fEinstellungen.h"
#include "admin/fEreignisprotokoll.h"
#include "admin/fMeineEinstellungen.h"
#include "platform/PlainText.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/sysSYSTEMSTEUERUNG.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

// With both flags set this notice appears alone: restarting Windows ends the program as well.
const QString kWindowsRestart = QStringLiteral("Bitte starten Sie Windows neu, um die Änderungen zu übernehmen.");
const QString kProgramRestart = QStringLiteral("Bitte starten Sie Kalvera neu, um die Änderungen zu übernehmen.");

// A shown panel over the five applets of the table. Tests rewrite a row with setApplet,
// double-click it and look at what came of it: forms shown modally, which formScript sees, and
// message boxes, collected in messages. Rows of the list count from 0, the table's IDs and Item()
// from 1, so the applet with ID 3 is in row 2.
class SystemControl : public UsersClubFixture
{
protected:
    std::shared_ptr<clsUSERItem> admin;
    std::unique_ptr<conSYSTEMSTRG> panel;

    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // The rights belong to the logged-in user; one test takes 50 away again to see an action
        // refused.
        admin = createUser(QStringLiteral("admin"), {50, 51, 52});
        panel = std::make_unique<conSYSTEMSTRG>();
        panel->resize(640, 480);
        panel->show();
        // Without an argument the panel fetches the application's applets itself; setParentObj,
        // with a small s, takes the collection it is given, or null to empty the list.
        panel->SetParentObj();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The panel goes first, as it still refers to the applets of the application that the base
    // fixture looks after.
    void TearDown() override
    {
        panel.reset();
        UsersClubFixture::TearDown();
    }

    // Changes one applet row of the table, as a new club database might bring it.
    void setApplet(qint32 id, const QString &key, bool restart = false, bool windowsRestart = false)
    {
        execute(QStringLiteral("UPDATE SYSTEMSTEUERUNG SET PROGID = ?, KZRESTART = ?, KZWINRESTART = ? WHERE ID = ?"),
                {key, restart ? -1 : 0, windowsRestart ? -1 : 0, id});
        // The panel shows what it read last, so without reloading the double-click would still act
        // on the old key and flags.
        panel->Reload();
    }

    // The single click selects the row first, as the panel opens the selected applet.
    // visualItemRect gives viewport coordinates, so the events go to the viewport and not to the
    // list itself. A modal form has come and gone by the time this returns.
    void doubleClickRow(int row)
    {
        QListWidget *list = panel->ListView();
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The class names of the forms shown modally, in order.
    std::vector<QString> formsOpened;
    // Replaces the script set before, so call it ahead of the double-click. The names pile up in
    // formsOpened until a test clears them.
    void recordForms()
    {
        formScript = [this](QDialog &form) {
            formsOpened.push_back(QString::fromUtf8(form.metaObject()->className()));
        };
    }
};

TEST_F(SystemControl, ListsTheAppletsOfTheTableInItsOrder)
{
    EXPECT_TRUE(panel->ReadOnly()) << "read-only from the start";
    EXPECT_FALSE(panel->IsDirty());
    EXPECT_EQ(panel->objectName(), QStringLiteral("conSYSTEMSTRG"));
    auto applets = application->Systemsteuerung();
    EXPECT_EQ(panel->ParentObj(), applets);
    QListWidget *list = panel->ListView();
    ASSERT_EQ(list->count(), applets->CountAll());
    // The fixed number backs up the comparison above, which two equally empty lists would pass as
    // well.
    ASSERT_EQ(list->count(), 5);
    std::set<QString> pictures; // each applet its own picture of the icon theme
    for (int row = 0; row < list->count(); ++row) {
        auto applet = applets->Item(row + 1);
        EXPECT_EQ(list->item(row)->text(), applet->TITEL());
        EXPECT_EQ(list->item(row)->toolTip(), platform::plainToolTip(applet->Beschreibung()));
        EXPECT_FALSE(list->item(row)->icon().isNull()) << "icon " << applet->LARGEICON();
        pictures.insert(list->item(row)->icon().name());
        EXPECT_EQ(panel->AppletAt(row), applet);
    }
    // A set keeps equal names once, so five entries mean five different pictures. An icon that is
    // not from the theme has an empty name, which the next line rules out.
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures.count(QString()), 0u);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Benutzer und Rechte"));

    panel->setParentObj(nullptr);
    EXPECT_EQ(list->count(), 0);
    // A row without an applet gives null, so callers may ask for any row of an emptied list.
    EXPECT_EQ(panel->AppletAt(0), nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(SystemControl, ReloadShowsTheChangedTable)
{
    execute(QStringLiteral("UPDATE SYSTEMSTEUERUNG SET TITEL = ?, BESCHREIBUNG = ?, LARGEICON = ? WHERE ID = 2"),
            {QStringLiteral("Verein"), QStringLiteral("Neue Beschreibung"), 99});
    // ID 2 is row 1. The old title still stands, so the panel does not follow the table by itself.
    EXPECT_EQ(panel->ListView()->item(1)->text(), QStringLiteral("Vereinseinstellungen")) << "not before Reload";
    panel->Reload();
    ASSERT_EQ(panel->ListView()->count(), 5);
    EXPECT_EQ(panel->ListView()->item(1)->text(), QStringLiteral("Verein"));
    EXPECT_EQ(panel->ListView()->item(1)->toolTip(), platform::plainToolTip(QStringLiteral("Neue Beschreibung")));
    // An unknown picture number costs the row only its icon: the applet stays listed and no error
    // is recorded.
    EXPECT_TRUE(panel->ListView()->item(1)->icon().isNull()) << "no image 99";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(SystemControl, DoubleClickWithoutSelectionDoesNothing)
{
    recordForms();
    panel->ListView()->clearSelection();
    const QPoint empty = panel->ListView()->viewport()->rect().bottomRight() - QPoint(4, 4);
    QTest::mouseDClick(panel->ListView()->viewport(), Qt::LeftButton, {}, empty);
    // Called directly too, so the handler itself has to cope with an empty selection, whether or
    // not the click above reached it.
    panel->ListView_DblClick();
    EXPECT_TRUE(formsOpened.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SystemControl, DoubleClickOnEmptySpaceOpensTheStillSelectedApplet)
{
    recordForms();
    panel->ListView()->item(0)->setSelected(true);
    const QPoint empty = panel->ListView()->viewport()->rect().bottomRight() - QPoint(4, 4);
    // Makes sure the point really lies beside the rows; otherwise the double-click would prove
    // nothing about empty space.
    ASSERT_EQ(panel->ListView()->itemAt(empty), nullptr);
    QTest::mouseDClick(panel->ListView()->viewport(), Qt::LeftButton, {}, empty);
    ASSERT_EQ(formsOpened.size(), 1u);
    // The selection decides what opens, not the place that was clicked.
    EXPECT_EQ(formsOpened[0], QStringLiteral("fBenutzerRechteGrid"));
}

TEST_F(SystemControl, TheModalAppletsOpenTheirFormWithItsObjectWhateverTheKeysCapitals)
{
    struct Case
    {
        qint32 id;
        QString key;
        QString form;
        // The object the form must have been given, read while the form is shown.
        std::function<bool(QDialog &)> hasItsObject;
    };
    // A form of another class makes the cast null and the answer false, so no wrong form is ever
    // asked for its object.
    auto usersList = [this](QDialog &form) {
        auto *list = qobject_cast<fBenutzerRechteGrid *>(&form);
        return list && list->ParentObj() == application->USER();
    };
    // The object must be there before it is compared: a dialog without one and a missing current
    // user would both be null and count as equal.
    auto options = [this](QDialog &form) {
        auto *dialog = qobject_cast<fMeineEinstellungen *>(&form);
        return dialog && dialog->ParentObj() && dialog->ParentObj() == application->CurrentUserItem();
    };
    auto clubSettings = [this](QDialog &form) {
        auto *dialog = qobject_cast<fEinstellungen *>(&form);
        return dialog && dialog->ParentObj() && dialog->ParentObj() == application->Einstellungen()->Item(1);
    };
    // Each key is written into the row before it is clicked, so "RECHTE", "rechte" and "Rechte"
    // all run through the same applet, ID 1.
    const std::vector<Case> cases = {
        {1, QStringLiteral("RECHTE"), QStringLiteral("fBenutzerRechteGrid"), usersList},
        {2, QStringLiteral("GRUNDEINSTELLUNGEN"), QStringLiteral("fEinstellungen"), clubSettings},
        {1, QStringLiteral("rechte"), QStringLiteral("fBenutzerRechteGrid"), usersList},
        {1, QStringLiteral("Rechte"), QStringLiteral("fBenutzerRechteGrid"), usersList},
        {3, QStringLiteral("MEINEEINSTELLUNGEN"), QStringLiteral("fMeineEinstellungen"), options},
        {3, QStringLiteral("meineeinstellungen"), QStringLiteral("fMeineEinstellungen"), options},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        setApplet(c.id, c.key);
        std::vector<QString> shown;
        bool objectGiven = false;
        // Set anew in each pass because it writes into that pass's own variables.
        formScript = [&](QDialog &form) {
            shown.push_back(QString::fromUtf8(form.metaObject()->className()));
            objectGiven = c.hasItsObject(form);
        };
        doubleClickRow(c.id - 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.form);
        EXPECT_TRUE(objectGiven);
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(SystemControl, TheUsersListOpenedFromThePanelRefusesAnActionWithoutItsRight)
{
    // Only right 50 goes, 51 and 52 stay. The panel is already open by then, so the refusal shows
    // that the right is looked up later, at the action.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = 50"), {admin->ID()});
    formScript = [](QDialog &form) {
        auto *list = qobject_cast<fBenutzerRechteGrid *>(&form);
        // In a lambda a failed ASSERT leaves only the lambda; the test goes on and then fails at
        // the missing message.
        ASSERT_NE(list, nullptr);
        list->cmdNeu()->click();
    };
    doubleClickRow(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, application->GetRightError(50));
    EXPECT_FALSE(messages[0].text.isEmpty());
    EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
    EXPECT_TRUE(inputPrompts.empty()) << "no login was asked for";
    // The one row is the logged-in user's: the refused action made no new user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 1);
}

TEST_F(SystemControl, TheEventLogOpensWithoutBlocking)
{
    recordForms();
    doubleClickRow(3);
    // recordForms sees only forms that pass through the modal handler, so an empty list here,
    // together with a visible window below, means the event log was opened beside the panel.
    EXPECT_TRUE(formsOpened.empty()) << "not through the modal seam";
    fEreignisprotokoll *eventLog = panel->Ereignisprotokoll();
    ASSERT_NE(eventLog, nullptr);
    EXPECT_TRUE(eventLog->isVisible());
    EXPECT_FALSE(eventLog->isModal());
    EXPECT_NE(eventLog->Entries(), nullptr) << "loaded before it is shown";
    eventLog->close();
}

TEST_F(SystemControl, AppletsWithoutAScreenSaySoAndAskForNoRestart)
{
    recordForms();
    for (int row : {4}) {
        const QString key = panel->AppletAt(row)->PROGID();
        SCOPED_TRACE(key.toStdString());
        // Both flags are set on purpose. The single message expected below is the one about the
        // missing screen, so neither restart notice may follow it.
        setApplet(row + 1, key.toLower(), true, true);
        messages.clear();
        doubleClickRow(row);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("noch nicht verfügbar")));
        EXPECT_TRUE(messages[0].text.contains(panel->AppletAt(row)->TITEL()));
        EXPECT_EQ(messages[0].style, platform::vbInformation);
        EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
    }
    EXPECT_TRUE(formsOpened.empty());
}

TEST_F(SystemControl, TheRestartNoticesFollowTheAppletsFlags)
{
    struct Case
    {
        const char *name;
        QString key;
        bool restart;
        bool windowsRestart;
        std::vector<QString> expected;
        size_t forms;
    };
    // An unknown key opens nothing and says nothing of its own, yet its flags still count: the
    // program flag alone gives one notice, both flags give only the one for Windows, none gives
    // silence. For a known key the form comes as well.
    const std::vector<Case> cases = {
        {"unknown key, no flags", QStringLiteral("ANDERES"), false, false, {}, 0},
        {"unknown key, program restart", QStringLiteral("ANDERES"), true, false, {kProgramRestart}, 0},
        {"unknown key, both flags", QStringLiteral("ANDERES"), true, true, {kWindowsRestart}, 0},
        {"users list, program restart", QStringLiteral("RECHTE"), true, false, {kProgramRestart}, 1},
        {"users list, windows restart", QStringLiteral("rechte"), false, true, {kWindowsRestart}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Writes key and both flags each time, so nothing of the case before remains in the row.
        setApplet(1, c.key, c.restart, c.windowsRestart);
        messages.clear();
        formsOpened.clear();
        recordForms();
        doubleClickRow(0);
        EXPECT_EQ(formsOpened.size(), c.forms);
        // An ASSERT, because the loop below runs over messages and indexes expected with the same
        // number.
        ASSERT_EQ(messages.size(), c.expected.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].text, c.expected[i]);
            EXPECT_EQ(messages[i].style, platform::vbInformation);
            EXPECT_EQ(messages[i].title, QStringLiteral("Hinweis"));
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(SystemControl, TheListKeepsItsMarginsWhenResized)
{
    panel->resize(500, 300);
    const QPoint margin = panel->ListView()->pos();
    // The list's position is its left and top margin, and the same is expected on the right and
    // below: with a margin of 10 each way the list would measure 480 by 280.
    EXPECT_EQ(panel->ListView()->width(), 500 - 2 * margin.x());
    EXPECT_EQ(panel->ListView()->height(), 300 - 2 * margin.y());
}

} // namespace
