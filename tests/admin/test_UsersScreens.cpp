// The users list and the user details: creating a user with a password and rights that then work, the rights
// every action needs (by button, by double-click and on the details' own writes), deleting, and the details'
// save and close questions.

#include "UsersClubFixture.h"

#include "admin/bapiBenutzerRechteDetails.h"
#include "admin/fBenutzerRechteDetails.h"
#include "admin/fBenutzerRechteGrid.h"
#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the users list and the details dialog through real widgets and then compares what they
// show with the rows in the database. The fixture's admin is both the acting user, whose rights
// decide what is allowed, and row 1 of the list, so a user created by a test stands in row 2.
// Prompts, message boxes and dialogs are scripted: a test fills inputs, answers or formScript
// first, triggers the action, then reads inputPrompts, messages and formsShown. Changes reach an
// open list only with the event loop, hence the processEvents calls before a list is read again.
class UsersScreens : public UsersClubFixture
{
protected:
    // Kept so that tests can take single rights away from the acting user and give them back.
    std::shared_ptr<clsUSERItem> admin;

    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // The rights 50, 51 and 52 cover creating, editing and deleting; without them the screens
        // would refuse the actions most tests start with.
        admin = createUser(QStringLiteral("admin"), {50, 51, 52});
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The list works on the application's own users collection, so two lists opened this way share
    // the same data. The parent is set before the window is shown.
    std::unique_ptr<fBenutzerRechteGrid> openList()
    {
        auto list = std::make_unique<fBenutzerRechteGrid>();
        list->setParentObj(application->USER());
        list->show();
        return list;
    }

    // Rows count from 1, as in Row() and setRow().
    static QString listText(fBenutzerRechteGrid &list, int row)
    {
        return list.lstBenutzer()->CellText(row, QStringLiteral("LOGIN"));
    }

    // Clears first, because key clicks would otherwise be added to the text already there. The
    // text arrives as single key events, the way a user enters it, rather than being set on the
    // field.
    static void type(basisTextbox *field, const QString &text)
    {
        field->textBox()->clear();
        QTest::keyClicks(field->textBox(), text);
    }

    // The tree has two levels, areas and below them rights, with the number of a right stored in
    // column 0 under UserRole + 1. Gives the first match, or null when the tree has no such right,
    // so callers test the result before using it.
    static QTreeWidgetItem *rightNode(QTreeWidget *tree, qint32 nr)
    {
        for (int r = 0; r < tree->topLevelItemCount(); ++r)
            for (int c = 0; c < tree->topLevelItem(r)->childCount(); ++c)
                if (tree->topLevelItem(r)->child(c)->data(0, Qt::UserRole + 1).toInt() == nr)
                    return tree->topLevelItem(r)->child(c);
        return nullptr;
    }

    // Areas are found by their stored key and not by their caption: for "Benutzerverwaltung" the
    // key compared is "ROOT_Benutzerverwaltung". Null when no top-level node has it.
    static QTreeWidgetItem *areaNode(QTreeWidget *tree, const QString &area)
    {
        for (int r = 0; r < tree->topLevelItemCount(); ++r)
            if (tree->topLevelItem(r)->data(0, Qt::UserRole).toString() == QStringLiteral("ROOT_") + area)
                return tree->topLevelItem(r);
        return nullptr;
    }

    // Deletes straight in the table, past the objects, so a refusal expected afterwards shows that
    // the right is tested against what is stored now. Duplicate rows of the same right go too.
    void withdraw(qint32 right)
    {
        execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = ?"), {admin->ID(), right});
    }
};

// Follows one user from the prompt to the login check: "Kas'sie'rer" is typed, the list first
// shows "Kassierer" without the quotes, and the table holds "kassierer".
TEST_F(UsersScreens, ANewUserGetsAPasswordAndARightThatTakeEffect)
{
    auto list = openList();
    ASSERT_EQ(list->lstBenutzer()->ItemCount(), 1);
    inputs = {QStringLiteral("Kas'sie'rer")};
    // Starts as a text the field would not give, so the later comparison with an empty text also
    // proves that the script ran and read the field.
    QString shownPassword = QStringLiteral("?");
    QString caption;
    // Runs while the dialog is open, inside the click on cmdNeu below. It therefore has to be set
    // before that click, and the captured locals are filled once the click returns.
    formScript = [&](QDialog &form) {
        auto &details = dynamic_cast<fBenutzerRechteDetails &>(form);
        caption = details.windowTitle();
        bapiBenutzerRechteDetails *panel = details.Panel();
        shownPassword = panel->txtPasswort()->Text();
        EXPECT_EQ(panel->txtPasswort()->textBox()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(panel->txtPWD2()->textBox()->echoMode(), QLineEdit::Password);
        for (basisTextbox *plain : {panel->txtLOGIN(), panel->txtPasswort(), panel->txtPWD2()})
            EXPECT_TRUE(plain->ButtonCaption().isEmpty()) << "nothing to look up, so no button";
        type(panel->txtPasswort(), QStringLiteral("Geheim#1"));
        type(panel->txtPWD2(), QStringLiteral("Geheim#1"));
        QTreeWidgetItem *node = rightNode(panel->TreeView(), 101);
        // Inside the lambda a failed ASSERT leaves just the script; the test body goes on after
        // the click.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->checkState(0), Qt::Unchecked);
        node->setCheckState(0, Qt::Checked);
        QTest::mouseClick(details.cmdSpeichern(), Qt::LeftButton);
        // Saving closes the dialog as accepted, so the script needs no further step to end it.
        EXPECT_EQ(details.result(), QDialog::Accepted);
    };
    QTest::mouseClick(list->cmdNeu(), Qt::LeftButton);

    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(inputPrompts, std::vector<QString>{QStringLiteral("Benutzername:|Benutzername")});
    EXPECT_EQ(formsShown.size(), 1);
    EXPECT_EQ(caption, QStringLiteral("Benutzer bearbeiten")) << "the user is inserted before the window opens";
    EXPECT_EQ(shownPassword, QString());
    ASSERT_EQ(list->lstBenutzer()->ItemCount(), 2);
    EXPECT_EQ(listText(*list, 2), QStringLiteral("Kassierer")) << "the list shows the login as typed";
    EXPECT_EQ(list->lstBenutzer()->Row(), 2);
    QCoreApplication::processEvents(); // the list follows the stored user once control is back
    ASSERT_EQ(list->lstBenutzer()->ItemCount(), 2);
    EXPECT_EQ(listText(*list, 2), QStringLiteral("kassierer")) << "the login as stored";
    EXPECT_EQ(list->lstBenutzer()->Row(), 2) << "the cursor stays on the new user";

    const QString stored = scalar(QStringLiteral("SELECT PWD FROM [USER] WHERE LOGIN = 'kassierer'")).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim#1"))) << "stored as a hash only";
    EXPECT_TRUE(application->CheckUser(QStringLiteral("kassierer"), QStringLiteral("Geheim#1")));
    EXPECT_FALSE(application->CheckUser(QStringLiteral("kassierer"), QString()));
    // Position 2 is the new user, after the admin. The right is asked by ID here because the held
    // item does not yet carry the login as stored.
    const qint32 id = application->USER()->Item(2)->ID();
    EXPECT_TRUE(application->HasRight(101, QString(), id));
    // The counter-check: 102 was never ticked, so the answer for 101 does not come from a test
    // that says yes to everything.
    EXPECT_FALSE(application->HasRight(102, QString(), id));
    // The held item keeps the login as typed; read again, the users find the new one by its login too.
    application->USER()->Refresh();
    EXPECT_TRUE(application->HasRight(101, QStringLiteral("kassierer")));
    for (const ShownMessage &message : messages)
        EXPECT_FALSE(message.text.contains(QStringLiteral("Geheim"))) << message.text.toStdString();
}

TEST_F(UsersScreens, AnExistingPasswordIsNeverShownAndKeptWhenNothingIsTyped)
{
    auto user = createUser(QStringLiteral("kassierer"));
    user->setPWD(QStringLiteral("alt"));
    user->setPWD2(QStringLiteral("alt"));
    user->Apply();
    // Read after Apply, when PWD() no longer gives the typed text but the hash; the assertion
    // below confirms that it equals the stored column.
    const QString hash = user->PWD();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(scalar(QStringLiteral("SELECT PWD FROM [USER] WHERE ID = ?"), {user->ID()}).toString(), hash);
    fBenutzerRechteDetails details;
    details.setParentObj(user);
    EXPECT_EQ(details.Panel()->txtPasswort()->Text(), QString());
    EXPECT_EQ(details.Panel()->txtPWD2()->Text(), QString());
    // Filling the fields from the user must not count as a change, or closing an untouched window
    // would ask about saving.
    EXPECT_FALSE(details.IsDirty());
    type(details.Panel()->txtLOGIN(), QStringLiteral("kasse"));
    EXPECT_TRUE(details.IsDirty());
    details.XX_Speichern();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Both password fields were left empty while the login changed, so an empty field has to mean
    // "keep" and not "store an empty password".
    EXPECT_EQ(scalar(QStringLiteral("SELECT PWD FROM [USER] WHERE ID = ?"), {user->ID()}).toString(), hash);
    EXPECT_TRUE(application->CheckUser(QStringLiteral("kasse"), QStringLiteral("alt")));
}

// Every action without its right: the right's own message, and nothing else happens.
TEST_F(UsersScreens, AnActionWithoutItsRightIsRefusedWithTheRightsMessage)
{
    createUser(QStringLiteral("kassierer"));
    // One way to start an action, paired with the right it needs. Editing appears twice, because
    // the button and the double-click each have to test right 51.
    struct Case
    {
        const char *action;
        qint32 right;
        std::function<void(fBenutzerRechteGrid &)> run;
    };
    const std::vector<Case> cases = {
        {"Neu", 50, [](fBenutzerRechteGrid &l) { QTest::mouseClick(l.cmdNeu(), Qt::LeftButton); }},
        {"Bearbeiten", 51, [](fBenutzerRechteGrid &l) { QTest::mouseClick(l.cmdBearbeiten(), Qt::LeftButton); }},
        {"Doppelklick", 51, [](fBenutzerRechteGrid &l) { Q_EMIT l.lstBenutzer()->DblClick(); }},
        {"Löschen", 52, [](fBenutzerRechteGrid &l) { QTest::mouseClick(l.cmdLoeschen(), Qt::LeftButton); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // Taken away here and granted again at the end of the round, so that in each case exactly
        // one of the admin's rights is missing and the message can be tied to it.
        withdraw(c.right);
        auto list = openList();
        list->lstBenutzer()->setRow(2);
        messages.clear();
        formsShown.clear();
        // An input and a Yes are ready although neither should be used: an action that went on
        // despite the missing right could then run through and would show up in the checks on
        // forms, prompts and the user count.
        inputs = {QStringLiteral("neu")};
        answers = {platform::vbYes};
        c.run(*list);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, application->GetRightError(qint16(c.right)));
        EXPECT_FALSE(messages[0].text.isEmpty());
        EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
        EXPECT_EQ(messages[0].style, platform::vbInformation);
        EXPECT_TRUE(formsShown.isEmpty());
        EXPECT_TRUE(inputPrompts.empty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 2);
        grant(*admin, c.right);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(UsersScreens, DoubleClickAndBearbeitenOpenTheDetailsWithTheRight)
{
    createUser(QStringLiteral("kassierer"));
    auto list = openList();
    list->lstBenutzer()->setRow(2);
    std::shared_ptr<clsUSERItem> shown;
    // Keeps a shared pointer to the user the dialog was opened on, so it can be examined after the
    // dialog is gone.
    formScript = [&](QDialog &form) { shown = dynamic_cast<fBenutzerRechteDetails &>(form).ParentObj(); };
    Q_EMIT list->lstBenutzer()->DblClick();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->LOGIN(), QStringLiteral("kassierer"));
    // Emptied so that the next assertion can hold only if the button opens the details itself, and
    // not because of the double-click before it.
    shown.reset();
    QTest::mouseClick(list->cmdBearbeiten(), Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
}

// What the details store shows in this list and in any other one open on the users, the cursor on its user.
TEST_F(UsersScreens, ListsFollowWhatTheDetailsStore)
{
    createUser(QStringLiteral("kassierer"));
    auto list = openList();
    auto other = openList();
    // The two lists stand on different rows, which lets the end of the test show that each keeps
    // its own cursor when both are refreshed.
    other->lstBenutzer()->setRow(1);
    list->lstBenutzer()->setRow(2);
    formScript = [&](QDialog &form) {
        auto &details = dynamic_cast<fBenutzerRechteDetails &>(form);
        type(details.Panel()->txtLOGIN(), QStringLiteral("kasse"));
        details.XX_Speichern();
    };
    QTest::mouseClick(list->cmdBearbeiten(), Qt::LeftButton);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    QCoreApplication::processEvents();
    for (fBenutzerRechteGrid *shown : {list.get(), other.get()}) {
        ASSERT_EQ(shown->lstBenutzer()->ItemCount(), 2);
        EXPECT_EQ(listText(*shown, 2), QStringLiteral("kasse"));
    }
    EXPECT_EQ(list->lstBenutzer()->Row(), 2);
    EXPECT_EQ(other->lstBenutzer()->Row(), 1);
}

TEST_F(UsersScreens, TheDetailsTestTheirRightAgainOnEveryWrite)
{
    auto user = createUser(QStringLiteral("kassierer"));
    fBenutzerRechteDetails details;
    details.setParentObj(user);
    // Withdrawn only after the details are open, so the refusals below come from the writes
    // themselves and not from a test made on opening.
    withdraw(51);
    QTreeWidgetItem *node = rightNode(details.Panel()->TreeView(), 101);
    ASSERT_NE(node, nullptr);
    // Setting the check state triggers the write at once, without saving. The refusal has already
    // put the tick back when the call returns.
    node->setCheckState(0, Qt::Checked);
    EXPECT_EQ(node->checkState(0), Qt::Unchecked) << "a refused tick shows what is stored";
    EXPECT_EQ(rightRows(user->ID(), 101), 0);

    type(details.Panel()->txtLOGIN(), QStringLiteral("kasse"));
    details.XX_Speichern();
    // Cancel() tells that the last save was stopped, here because of the missing right; after a
    // save that may close the window it is false.
    EXPECT_TRUE(details.Cancel());
    EXPECT_EQ(scalar(QStringLiteral("SELECT LOGIN FROM [USER] WHERE ID = ?"), {user->ID()}).toString(),
              QStringLiteral("kassierer"));
    // One message for the refused tick and one for the refused save.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, application->GetRightError(51));
    EXPECT_EQ(messages[1].text, application->GetRightError(51));
}

// The user starts with right 51 alone, so ticking the area meets both missing rights and one
// already held.
TEST_F(UsersScreens, TickingAnAreaWritesEveryRightAndUntickingRemovesThemAll)
{
    auto user = createUser(QStringLiteral("kassierer"), {51});
    fBenutzerRechteDetails details;
    details.setParentObj(user);
    QTreeWidget *tree = details.Panel()->TreeView();
    EXPECT_EQ(tree->findItems(QStringLiteral("User"), Qt::MatchExactly).size(), 0) << "the area User is left out";
    QTreeWidgetItem *area = areaNode(tree, QStringLiteral("Benutzerverwaltung"));
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->childCount(), 3);
    // One of three rights is held, yet the area shows unchecked and no partial state.
    EXPECT_EQ(area->checkState(0), Qt::Unchecked);
    EXPECT_EQ(rightNode(tree, 51)->checkState(0), Qt::Checked);
    EXPECT_EQ(rightNode(tree, 50)->checkState(0), Qt::Unchecked);

    area->setCheckState(0, Qt::Checked);
    for (qint32 nr : {50, 52})
        EXPECT_EQ(rightRows(user->ID(), nr), 1) << nr;
    EXPECT_EQ(rightRows(user->ID(), 51), 2) << "the held right is written a second time";
    for (int c = 0; c < area->childCount(); ++c)
        EXPECT_EQ(area->child(c)->checkState(0), Qt::Checked);

    area->setCheckState(0, Qt::Unchecked);
    // Right 51 had two rows after the tick, so unticking has to delete by user and right number
    // and not just a single row.
    for (qint32 nr : {50, 51, 52})
        EXPECT_EQ(rightRows(user->ID(), nr), 0) << nr;
    EXPECT_FALSE(application->HasRight(51, QStringLiteral("kassierer")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A login is compared after its single quotes are dropped and without regard to capitals: "Ad'min"
// becomes "Admin" and collides with the stored "admin".
TEST_F(UsersScreens, NewLoginsAreRefusedWhenTheyExistInAnyCapitals)
{
    auto list = openList();
    for (const QString &typed : {QStringLiteral("ADMIN"), QStringLiteral("Ad'min")}) {
        messages.clear();
        inputs = {typed};
        list->XX_AddNew();
        ASSERT_EQ(messages.size(), 1u) << typed.toStdString();
        EXPECT_EQ(messages[0].text, QStringLiteral("Dieser Benutzername ist bereits belegt."));
    }
    // Nothing remains of this input once the quotes are dropped, so it has to end like an empty
    // login: no details window and no new row.
    inputs = {QStringLiteral("'''")};
    list->XX_AddNew();
    EXPECT_TRUE(formsShown.isEmpty());
    EXPECT_EQ(application->USER()->CountAll(), 1);
}

// First the refusal for the logged-in user, then the question answered with No and with Yes. The
// user holds right 101 so that the deletion can be seen to take his rights along.
TEST_F(UsersScreens, DeletingAUser)
{
    auto user = createUser(QStringLiteral("kassierer"), {101});
    auto list = openList();

    // The logged-in user, whatever the capitals of the login he opened the club with.
    application->setLOGIN(QStringLiteral("ADMIN"));
    // Row 1 is stored as "admin" while the login is now "ADMIN"; the refusal shows that the two
    // are matched regardless of capitals.
    list->lstBenutzer()->setRow(1);
    list->XX_Loeschen();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Dieser Benutzer kann nicht gelöscht werden, da er derzeit verwendet wird."));

    struct Case
    {
        int answer;
        bool deleted;
    };
    // No has to come first, since Yes removes the user both rounds work on.
    for (const Case c : {Case{platform::vbNo, false}, Case{platform::vbYes, true}}) {
        messages.clear();
        answers = {c.answer};
        list->lstBenutzer()->setRow(2);
        list->XX_Loeschen();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Möchten Sie dieser Benutzer wirklich löschen?"));
        // The second button is the default, so pressing Enter unthinkingly answers No.
        EXPECT_EQ(messages[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER] WHERE LOGIN = 'kassierer'")).toInt(),
                  c.deleted ? 0 : 1);
        // The held item still gives the ID after the user is deleted, which makes the leftover
        // rights countable.
        EXPECT_EQ(rightRows(user->ID(), 101), c.deleted ? 0 : 1);
        QCoreApplication::processEvents(); // the list follows the table once control is back
        EXPECT_EQ(list->lstBenutzer()->ItemCount(), c.deleted ? 1 : 2);
        EXPECT_EQ(listText(*list, 1), QStringLiteral("admin"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(UsersScreens, SavingStopsAtAWrongRepetitionAndAsksWhenAnotherUserChangedTheRow)
{
    auto user = createUser(QStringLiteral("kassierer"));
    fBenutzerRechteDetails details;
    details.setParentObj(user);
    type(details.Panel()->txtPasswort(), QStringLiteral("eins"));
    type(details.Panel()->txtPWD2(), QStringLiteral("zwei"));
    details.XX_Speichern();
    // The mismatch stops the save before anything is stored, so "eins" does not open the user
    // afterwards.
    EXPECT_TRUE(details.Cancel());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Die Passwortwiederholung")));
    EXPECT_FALSE(application->CheckUser(QStringLiteral("kassierer"), QStringLiteral("eins")));

    // Another administrator saved the row meanwhile: No keeps the row as he left it and closes all the same.
    execute(QStringLiteral("UPDATE [USER] SET LAENDERUNG = ? WHERE ID = ?"),
            {QDateTime(QDate(2026, 12, 13), QTime(11, 0)), user->ID()});
    struct Case
    {
        int answer;
        bool saved;
    };
    // No comes first because it leaves the row and its differing change date alone, so the same
    // question appears again in the second round; Yes then overwrites the row.
    for (const Case c : {Case{platform::vbNo, false}, Case{platform::vbYes, true}}) {
        messages.clear();
        answers = {c.answer};
        // The password field still holds "eins" from the first attempt; correcting the repetition
        // is enough to get past the comparison and reach the question about the changed row.
        type(details.Panel()->txtPWD2(), QStringLiteral("eins"));
        details.XX_Speichern();
        // False for both answers: declining to overwrite is not a stopped save, so the window may
        // close.
        EXPECT_FALSE(details.Cancel());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Die Daten wurden mittlerweile")));
        EXPECT_EQ(application->CheckUser(QStringLiteral("kassierer"), QStringLiteral("eins")), c.saved);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(UsersScreens, ClosingWithChangesAsks)
{
    struct Case
    {
        int answer;
        bool staysOpen;
        QString storedLogin;
    };
    // Cancel and No leave the stored login as it was, so the cases can share one user; Yes changes
    // it and therefore stands last.
    const std::vector<Case> cases = {{platform::vbCancel, true, QStringLiteral("kassierer")},
                                     {platform::vbNo, false, QStringLiteral("kassierer")},
                                     {platform::vbYes, false, QStringLiteral("kasse")}};
    auto user = createUser(QStringLiteral("kassierer"));
    for (const Case &c : cases) {
        messages.clear();
        answers = {c.answer};
        fBenutzerRechteDetails details;
        details.setParentObj(user);
        // Shown without a nested event loop, so that isVisible() after reject() tells whether the
        // window stayed open.
        details.show();
        type(details.Panel()->txtLOGIN(), QStringLiteral("kasse"));
        // Goes through the dialog's own way of closing without saving, where the question is
        // asked; the Yes answer has to store the login before the window goes.
        details.reject();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].style, platform::vbYesNoCancel | platform::vbQuestion);
        EXPECT_EQ(details.isVisible(), c.staysOpen);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LOGIN FROM [USER] WHERE ID = ?"), {user->ID()}).toString(),
                  c.storedLogin);
    }
    messages.clear();
    fBenutzerRechteDetails untouched;
    untouched.setParentObj(user);
    untouched.reject();
    EXPECT_TRUE(messages.empty()) << "nothing typed, nothing asked";
}

} // namespace
