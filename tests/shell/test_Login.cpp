// The login of a club: the dialog's texts, wrong passwords, a user without rights, cancelling, and the first
// administrator of a club without users.

#include "LoginNotice.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/fLogin.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"
#include "UserInput.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Each test gets a temporary program folder holding one club, TSV, with two users. Message boxes,
// dialogs and the club's frame are replaced by handlers that answer by themselves and record what
// passed, so a test sets script, calls Show() and then compares messages, seen and frames.
class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        // The real folder is read before KALVERA_PROGRAM_DIR is overwritten below, because
        // TearDown writes realProgram back into that variable.
        const QDir real(platform::programFolder());
        realProgram = real.absolutePath();
        for (const QString &entry : {QStringLiteral("voreinstellungen"), QStringLiteral("DDC.mdb")})
            ASSERT_TRUE(QFile::link(real.filePath(entry), QDir(program.path()).filePath(entry)));
        qputenv("KALVERA_PROGRAM_DIR", program.path().toUtf8());
        // The test's clubs lie in its own folder.
        previousData = qgetenv("KALVERA_DATEN");
        qputenv("KALVERA_DATEN", program.path().toUtf8());
        // Released once both variables point to the temporary folder and before AppTavoro() is
        // next called, so that the club is not added to an application left from an earlier test.
        kalvera::releaseAppTavoro();
        // Yes is the answer to whatever is asked; the question about creating the first
        // administrator depends on it. An entry reads "title: text", for example "Hinweis: Sie
        // haben ...".
        previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + QStringLiteral(": ") + text;
            return platform::vbYes;
        });
        // The cast is unchecked, so a dialog other than fLogin must not open while this handler is
        // installed. The texts are recorded before anything is typed and thus show the dialog as
        // it opened.
        previousForm = platform::setFormHandler([this](QDialog &form) {
            auto &login = static_cast<fLogin &>(form);
            seen << login.windowTitle() + QLatin1Char('|') + login.lblVerein()->text() + QLatin1Char('|') +
                        login.lblPfad()->text() + QLatin1Char('|') + login.txtName()->text();
            EXPECT_EQ(login.txtPasswort()->echoMode(), QLineEdit::Password);
            // The current dialog is already counted in seen. With three pairs in script the fourth
            // dialog is cancelled, and with an empty script the first one is. This ends a login
            // that keeps asking and keeps the index below in range.
            if (seen.size() > int(script.size())) {
                login.cmdAbbrechen_Click();
                return;
            }
            const auto &[name, password] = script.at(size_t(seen.size() - 1));
            login.txtName()->setText(name);
            login.txtPasswort()->setText(password);
            // Filled in for a club with users too, where the dialog does not show this field.
            login.txtPasswortWiederholen()->setText(password);
            login.cmdOK_Click();
        });
        // Counting replaces the opening of a frame, so frames tells how often a club really got as
        // far as being opened.
        previousFrame = clsDatenbank::setFrameOpener([this](clsDatenbank &) { ++frames; });

        club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                        QStringLiteral("TSV"), QString(), QString(), 1);
        ASSERT_NE(club, nullptr);
        // Two users made directly in the club's database: one with rights, one without.
        club->Username = QStringLiteral("admin");
        clsApplication *root = club->Application();
        ASSERT_NE(root, nullptr);
        for (const QString &login : {QStringLiteral("kassierer"), QStringLiteral("gast")}) {
            auto user = root->USER()->Add(pattern::StatusNew);
            user->setLOGIN(login);
            user->setPWD(QStringLiteral("Geheim1"));
            user->setPWD2(QStringLiteral("Geheim1"));
            user->Apply();
            ASSERT_GT(user->ID(), 0);
            // Only kassierer gets a right, after the user itself is stored and has its ID. The
            // test of a user without rights relies on gast staying as it is.
            if (login == QStringLiteral("kassierer")) {
                auto right = user->Rechte()->Add(pattern::StatusNew);
                right->setNR_RECHT(1);
                right->Apply();
            }
        }
        // Errors collected here would otherwise show up later as a puzzling login result.
        ASSERT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
    }

    void TearDown() override
    {
        clsDatenbank::setFrameOpener(std::move(previousFrame));
        // The application goes while the message and form handlers are still in place, so a box or
        // dialog raised on closing still reaches them. The temporary folder outlasts it, being
        // removed with the fixture object after TearDown.
        kalvera::releaseAppTavoro();
        platform::setMessageBoxHandler(std::move(previousBox));
        platform::setFormHandler(std::move(previousForm));
        qputenv("KALVERA_PROGRAM_DIR", realProgram.toUtf8());
        qputenv("KALVERA_DATEN", previousData);
    }

    QTemporaryDir program;
    QString realProgram;
    QByteArray previousData;
    QStringList messages;
    // One entry per login dialog, as "title|club|path|name". Its size also selects the next pair
    // of script, so clear it whenever script is replaced.
    QStringList seen;
    int frames = 0;
    std::vector<std::pair<QString, QString>> script;
    platform::MessageBoxHandler previousBox;
    platform::FormHandler previousForm;
    clsDatenbank::FrameOpener previousFrame;
    clsDatenbank *club = nullptr;
};

TEST_F(Login, WrongPasswordsAreRefusedUntilTheRightOneOpensTheClubForThatLogin)
{
    // The first password differs only in the case of its first letter, the second name does not
    // exist, and the third name differs from the stored one only in case. Passwords are therefore
    // compared with case and names without.
    script = {{QStringLiteral("kassierer"), QStringLiteral("geheim1")},
              {QStringLiteral("niemand"), QStringLiteral("Geheim1")},
              {QStringLiteral("Kassierer"), QStringLiteral("Geheim1")}};
    EXPECT_TRUE(club->Show());
    EXPECT_EQ(messages, QStringList({loginFailedNotice, loginFailedNotice}));
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen.at(0).startsWith(QStringLiteral("Anmelden ")));
    // The closing bar means that the name field is still empty in the first dialog, although SetUp
    // gave the club the Username admin.
    EXPECT_TRUE(seen.at(0).endsWith(QStringLiteral("|TSV|") + club->PfadVEREIN + QLatin1Char('|')));
    EXPECT_TRUE(seen.at(1).endsWith(QStringLiteral("|kassierer"))) << "the dialog shows the previous entry again";
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(club->HasOpen());
    // The name is kept as typed, not as stored in lower case.
    EXPECT_EQ(club->Username, QStringLiteral("Kassierer"));
    ASSERT_NE(club->Application(), nullptr);
    EXPECT_EQ(club->Application()->LOGIN(), QStringLiteral("Kassierer")) << "the root belongs to the last login";

    EXPECT_TRUE(club->Show()) << "an open club is only brought forward";
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(Login, AUserWithoutRightsAndCancellingLeaveTheClubClosed)
{
    const struct
    {
        std::vector<std::pair<QString, QString>> script;
        // The first case has the right password but no rights, which gives one notice. The second
        // has no pair to type, so the handler cancels and no message may appear.
        QStringList messages;
    } cases[] = {
        {{{QStringLiteral("gast"), QStringLiteral("Geheim1")}},
         {QStringLiteral("Hinweis: Sie haben leider keine zugewiesenen Rechte um das Programm zu starten.")}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        messages.clear();
        seen.clear();
        script = c.script;
        EXPECT_FALSE(club->Show());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(seen.size(), 1) << "no second login";
        EXPECT_FALSE(club->HasOpen());
        // The counter is not reset between the cases; it has to stay at 0 through both.
        EXPECT_EQ(frames, 0);
    }
}

TEST_F(Login, OnAClubWithoutUsersTheDialogSaysItCreatesTheAdministratorAndAsksThePasswordTwice)
{
    clsDatenbank *fresh = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("Neu"),
                                                                   QStringLiteral("Neu"), QString(), QString(), 1);
    ASSERT_NE(fresh, nullptr);
    QStringList shown;
    // Takes the place of the fixture's handler. TearDown still restores the one from before SetUp,
    // so nothing has to be put back here.
    platform::setFormHandler([&](QDialog &form) {
        auto &login = static_cast<fLogin &>(form);
        shown << QStringLiteral("hint %1, repeat %2")
                     .arg(login.lblHinweis()->isVisibleTo(&login))
                     .arg(login.txtPasswortWiederholen()->isVisibleTo(&login));
        login.txtName()->setText(QStringLiteral("Kassiererin"));
        login.txtPasswort()->setText(QStringLiteral("Geheim1"));
        // Ends in the letter l instead of the digit 1, so the two entries differ.
        login.txtPasswortWiederholen()->setText(QStringLiteral("Geheiml"));
        login.cmdOK_Click();
        // Result 0 means that the dialog was not accepted. Both passwords are emptied and the same
        // dialog goes on, which is why the handler can type again without a second call.
        shown << QStringLiteral("after a typo: result %1, passwords '%2' '%3'")
                     .arg(login.result())
                     .arg(login.txtPasswort()->text(), login.txtPasswortWiederholen()->text());
        login.txtPasswort()->setText(QStringLiteral("Geheim1"));
        login.txtPasswortWiederholen()->setText(QStringLiteral("Geheim1"));
        login.cmdOK_Click();
    });
    EXPECT_TRUE(fresh->Show());
    EXPECT_EQ(shown, QStringList({QStringLiteral("hint 1, repeat 1"),
                                  QStringLiteral("after a typo: result 0, passwords '' ''")}));
    // More than one message is allowed, since the question about creating the administrator can
    // follow the notice about the typo.
    ASSERT_GE(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("stimmen nicht überein"))) << messages.first().toStdString();
    ASSERT_NE(fresh->Application(), nullptr);
    EXPECT_TRUE(fresh->Application()->CheckUser(QStringLiteral("kassiererin"), QStringLiteral("Geheim1")));

    // A club with users shows neither.
    shown.clear();
    platform::setFormHandler([&](QDialog &form) {
        auto &login = static_cast<fLogin &>(form);
        shown << QStringLiteral("hint %1, repeat %2")
                     .arg(login.lblHinweis()->isVisibleTo(&login))
                     .arg(login.txtPasswortWiederholen()->isVisibleTo(&login));
        login.cmdAbbrechen_Click();
    });
    EXPECT_FALSE(club->Show());
    EXPECT_EQ(shown, QStringList{QStringLiteral("hint 0, repeat 0")});
}

// The login is used by keys alone: the name, Tab, the password, Tab, (on a club without users the password once
// more, Tab,) Enter.
TEST_F(Login, TheFirstAdministratorAndALaterLoginAreTypedByKeysAlone)
{
    clsDatenbank *fresh = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("Neu"),
                                                                   QStringLiteral("Neu"), QString(), QString(), 1);
    ASSERT_NE(fresh, nullptr);
    const struct
    {
        clsDatenbank *club;
        QStringList typed; // into whatever has the focus, a Tab after each but the last, then Enter
        const char *login;
        QStringList asked;
    } cases[] = {
        {fresh,
         {QStringLiteral("Vorstand"), QStringLiteral("Geheim1"), QStringLiteral("Geheim1")},
         "vorstand",
         {QStringLiteral("Frage: Für diesen Verein ist noch kein Benutzer angelegt. Soll \"Vorstand\" mit dem "
                         "eingegebenen Passwort als erster Administrator mit allen Rechten angelegt werden?")}},
        {club, {QStringLiteral("kassierer"), QStringLiteral("Geheim1")}, "kassierer", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        QStringList focused;
        // Installed anew for each case because it captures that case's c and focused by reference.
        platform::setFormHandler([&](QDialog &form) {
            userinput::open(form);
            for (qsizetype i = 0; i < c.typed.size(); ++i) {
                QWidget *input = QApplication::focusWidget();
                // A failed ASSERT leaves just this handler, not the test; the checks after Show()
                // still run.
                ASSERT_NE(input, nullptr);
                // Noted before typing, so the list proves where Tab led and not merely which
                // fields were filled.
                focused << input->objectName();
                QTest::keyClicks(input, c.typed.at(i));
                if (i + 1 < c.typed.size())
                    QTest::keyClick(input, Qt::Key_Tab);
            }
            // No Tab follows the last text, so Enter arrives in the last password field and must
            // confirm the dialog from there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        messages.clear();
        EXPECT_TRUE(c.club->Show()) << messages.join(u'\n').toStdString();
        const QStringList inputs{QStringLiteral("txtName"), QStringLiteral("txtPasswort"),
                                 QStringLiteral("txtPasswortWiederholen")};
        // Three texts expect all three fields, two texts only the name and the first password: on
        // a club with users Tab is not needed beyond that.
        EXPECT_EQ(focused, inputs.mid(0, c.typed.size()));
        EXPECT_EQ(messages, c.asked);
        ASSERT_NE(c.club->Application(), nullptr);
        EXPECT_TRUE(c.club->Application()->CheckUser(QLatin1String(c.login), QStringLiteral("Geheim1")));
    }
}

TEST_F(Login, TheHousekeepingRepairsTheCodesAndDropsOldHistory)
{
    clsApplication *root = club->Application();
    {
        // The guard lives for this block only and is gone before the login makes its own changes.
        const writecheck::TestWrites planted("a department's kind of dues as older data holds it");
        ASSERT_TRUE(root->ExecuteSQL(QStringLiteral("UPDATE STAMM1 SET BEITR_ART = 9 WHERE ART = 'A' AND NR = 0")));
    }
    script = {{QStringLiteral("kassierer"), QStringLiteral("Geheim1")}};
    // Nothing else runs between planting the 9 and reading it back, so the repair has to happen
    // during this call.
    ASSERT_TRUE(club->Show());
    const DBRecordsetPtr rows =
        club->Application()->GetResultset(QStringLiteral("SELECT BEITR_ART FROM STAMM1 WHERE ART = 'A' AND NR = 0"));
    ASSERT_TRUE(rows && !rows->Eof());
    // The planted 9 has become 1.
    EXPECT_EQ(rows->Value(0).toInt(), 1);
    EXPECT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
}

} // namespace
