// The debug console: trace lines only in debug mode and for a login that may administer the users, their layout,
// the SQL filter, the trimming of a long trace, the command words as typed, saving the trace, and the frame's
// console being this one once the program installed it.

#include "admin/clsDebug.h"
#include "admin/fDebug.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "shell/clsApp.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "UsersClubFixture.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

namespace {

// The refusal that showing the console and running a command both give; the tests compare the
// message text with it word for word.
const QString noConsoleRight = QStringLiteral("Sie besitzen kein Recht, die Debug-Konsole zu öffnen.");

// A club opened under "admin", who may administer the users (right 51) and so use the console.
class DebugConsole : public UsersClubFixture
{
protected:
    // Held by pointer so that TearDown can destroy the console, and the window with it, before the
    // club closes.
    std::unique_ptr<clsDebug> console;
    // The file dialog handler that was set before the test; TearDown puts it back.
    platform::FileDialogHandler previousFiles;

    void SetUp() override
    {
        // The order matters: the club and its users must exist before the console asks for a
        // right, and debug mode and the fixed time must be set before the first line is traced.
        UsersClubFixture::SetUp();
        createUser(QStringLiteral("admin"), {51});
        // Holds several rights but not 51, so a refusal for this login is due to that one right.
        createUser(QStringLiteral("kassierer"), {50, 52, 101, 102});
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // Drops any program object left from before, so the next AppTavoro() call starts from a
        // new one.
        kalvera::releaseAppTavoro();
        kalvera::AppTavoro()->setIsDebug(true);
        // With the clock held, each traced line starts with "09:05:07:> ", and whole lines can be
        // compared.
        platform::setFixedNow(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
        console = std::make_unique<clsDebug>();
        // Clears the handler and keeps the old one. A test that expects a file dialog installs its
        // own.
        previousFiles = platform::setFileDialogHandler(nullptr);
    }

    void TearDown() override
    {
        // Runs SetUp backwards: the console goes while the program object and the club are still
        // there, and the base fixture closes the club last.
        console.reset();
        platform::setFileDialogHandler(std::move(previousFiles));
        kalvera::releaseAppTavoro();
        UsersClubFixture::TearDown();
    }

    // The console's lines; the saved text ends every line with CR LF.
    QStringList lines() const { return console->Text().split(QStringLiteral("\r\n")); }
    // The lines after the version lines the window starts with.
    QStringList linesAfterLoad() const { return lines().mid(3); }
    QString path(const QString &name) const { return folder.filePath(name); }

    // Looks through all top-level windows instead of asking the console, so a window the console
    // no longer knows of would be found too.
    static bool anyConsoleWindowShown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<fDebug *>(widget) && widget->isVisible())
                return true;
        }
        return false;
    }
};

TEST_F(DebugConsole, OutsideDebugModeNothingIsShownAndNoWindowLoaded)
{
    // Turns off what SetUp switched on; the login still holds the right, so debug mode alone
    // decides here.
    kalvera::AppTavoro()->setIsDebug(false);
    console->Add(QStringLiteral("SELECT * FROM ADRESSEN"), 12, true, QStringLiteral("clsADRESSEN"));
    console->Execute(QStringLiteral("version"));
    console->Show();
    EXPECT_EQ(console->MyWindow(), nullptr);
    EXPECT_TRUE(console->Text().isEmpty());
    // Hidden windows count as well: none may even have been created.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<fDebug *>(widget), nullptr);
}

TEST_F(DebugConsole, ShownTheWindowStartsWithTheVersion)
{
    console->Show();
    console->Add(QStringLiteral("Hallo"));
    ASSERT_NE(console->MyWindow(), nullptr);
    EXPECT_EQ(console->MyWindow()->windowTitle(), QStringLiteral("Debug Kalvera"));
    const QStringList all = lines();
    // Guards the at() calls below, which must not go past the end of the list.
    ASSERT_GE(all.size(), 4);
    // The window runs the version command on loading: its echo comes first, then the version and
    // the free disk space.
    EXPECT_EQ(all.at(0), QStringLiteral("09:05:07:> Version"));
    EXPECT_TRUE(all.at(1).startsWith(QStringLiteral("09:05:07:> Kalvera Version "))) << all.at(1).toStdString();
    EXPECT_TRUE(all.at(2).startsWith(QStringLiteral("09:05:07:> Freier Speicherplatz: "))) << all.at(2).toStdString();
    EXPECT_TRUE(all.at(2).endsWith(QStringLiteral(" MB")));
    EXPECT_EQ(all.at(3), QStringLiteral("09:05:07:> Hallo"));
}

TEST_F(DebugConsole, ObjectAndRoutineArePaddedOrCut)
{
    console->Show();
    // The object column is 25 characters wide and the routine column 15. "clsADRESSENItem" has 15
    // characters and gets 10 blanks; the long names of the next call are cut to 25 and 15.
    console->Add(QStringLiteral("Text"), 0, false, QStringLiteral("clsADRESSENItem"), QStringLiteral("Apply"));
    console->Add(QStringLiteral("Text"), 0, false, QStringLiteral("clsEinSehrLangerKlassennameMitUeberlaenge"),
                 QStringLiteral("EineSehrLangeRoutine"));
    // With a routine but no object, the object column stays as 25 blanks, so the texts remain
    // aligned.
    console->Add(QStringLiteral("Text"), 0, false, QString(), QStringLiteral("Load"));
    const QStringList added = linesAfterLoad();
    ASSERT_GE(added.size(), 3);
    EXPECT_EQ(added.at(0), QStringLiteral("09:05:07:> [clsADRESSENItem          ] [Apply          ] Text"));
    EXPECT_EQ(added.at(1), QStringLiteral("09:05:07:> [clsEinSehrLangerKlassenna] [EineSehrLangeRo] Text"));
    EXPECT_EQ(added.at(2), QStringLiteral("09:05:07:> [                         ] [Load           ] Text"));
}

TEST_F(DebugConsole, WatchLetsThroughOnlySqlLinesOfMatchingObjects)
{
    struct Case
    {
        // A trace text, the object it comes from, and whether the line passes the filter.
        const char *text;
        const char *objekt;
        bool shown;
    };
    // The filter "clsADR" concerns SQL lines only, so "Geladen" passes for either object. Case
    // does not matter, in the statement or the object name. The object has to match the filter and
    // not the other way round: "cls" is too short and is held back.
    const Case cases[] = {
        {"SELECT * FROM ADRESSEN", "clsADRESSENItem", true},
        {"SELECT * FROM ADRESSEN", "clsEHRUNGEN", false},
        {"delete from EHRUNGEN", "CLSADRESSEN", true},
        {"update EHRUNGEN", "cls", false},
        {"Geladen", "clsEHRUNGEN", true},
        {"Geladen", "clsADRESSENItem", true},
    };
    console->Execute(QStringLiteral("watch clsADR"));
    EXPECT_EQ(console->WatchSQL(), QStringLiteral("clsADR"));
    for (const Case &c : cases) {
        // A line that is let through changes the text, so comparing before and after is enough,
        // whatever the layout.
        const QString before = console->Text();
        console->Add(QString::fromUtf8(c.text), 0, false, QString::fromUtf8(c.objekt));
        EXPECT_EQ(console->Text() != before, c.shown) << c.text << " / " << c.objekt;
    }
    // "watch " with nothing behind it clears the filter.
    console->Execute(QStringLiteral("watch "));
    const QString before = console->Text();
    console->Add(QStringLiteral("SELECT 1"), 0, false, QStringLiteral("clsEHRUNGEN"));
    EXPECT_NE(console->Text(), before);
}

TEST_F(DebugConsole, CommandsAreMatchedAsTyped)
{
    struct Case
    {
        // The command as typed and the last line that is not empty afterwards.
        const char *command;
        const char *lastLine; // nullptr: the console was emptied
    };
    // Words standing alone work in any case, as "ZEIT", "CLS" and "Clear" show. A command with an
    // argument needs its exact spelling, so "Save x.txt" is a syntax error, and the trailing blank
    // in "cls " makes it another word.
    const Case cases[] = {
        {"Save x.txt", "09:05:07:> Syntax Error"},
        {"cls ", "09:05:07:> Syntax Error"},
        {"unbekannt", "09:05:07:> Syntax Error"},
        {"ZEIT", "09:05:07:> 14.03.2026 09:05:07"},
        {"SeLeCt 1", "1\t"}, // a query in any case: echoed twice, then its row
        {"CLS", nullptr},
        {"Clear", nullptr},
    };
    // All cases share one console, so the emptying commands come after lines have gathered and
    // have something to clear.
    for (const Case &c : cases) {
        console->Execute(QString::fromUtf8(c.command));
        QStringList all = lines();
        // The text ends with line breaks, which split() turns into empty entries at the end; they
        // are dropped to reach the last real line.
        while (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        if (!c.lastLine) {
            EXPECT_TRUE(all.isEmpty()) << c.command;
            continue;
        }
        ASSERT_FALSE(all.isEmpty()) << c.command;
        EXPECT_EQ(all.last(), QString::fromUtf8(c.lastLine)) << c.command;
    }
}

TEST_F(DebugConsole, ALongTraceLosesItsOldestLine)
{
    // Removes the version lines, so that the line numbered 1 is the oldest.
    console->Execute(QStringLiteral("cls"));
    const QString filler(200, QLatin1Char('x'));
    int number = 0;
    while (console->Text().size() <= 15000)
        console->Add(QString::number(++number) + filler);
    const QString first = lines().first();
    console->Add(QStringLiteral("neu"));
    EXPECT_NE(lines().first(), first);
    // Exactly one line was dropped: number 1 is gone and number 2 now leads.
    EXPECT_TRUE(lines().first().startsWith(QStringLiteral("09:05:07:> 2x"))) << lines().first().toStdString();
    // The allowance of 300 leaves room for one line above the limit, since the text may exceed it
    // until the next Add.
    EXPECT_LE(console->Text().size(), 15000 + 300);
}

TEST_F(DebugConsole, TheCloseBoxIsRefusedButTheProgramMayUnload)
{
    // No Show() is needed before this: MyWindow() hands out a window when debug mode and the right
    // allow it.
    fDebug *window = console->MyWindow();
    ASSERT_NE(window, nullptr);
    window->show();
    // A close event starts out accepted, so finding it not accepted proves that the window refused
    // it.
    QCloseEvent event;
    QApplication::sendEvent(window, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(window->isVisible());
    // The command closes what the close box could not.
    console->Execute(QStringLiteral("exit"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DebugConsole, EnterInTheInputRunsTheCommandAndEmptiesTheInput)
{
    fDebug *window = console->MyWindow();
    ASSERT_NE(window, nullptr);
    window->txtEingabe->setText(QStringLiteral("quatsch"));
    QTest::keyClick(window->txtEingabe, Qt::Key_Return);
    EXPECT_TRUE(window->txtEingabe->text().isEmpty());
    // The text ends with CR LF, so the last entry of the split is empty and the last real line is
    // the one before it.
    EXPECT_EQ(lines().at(lines().size() - 2), QStringLiteral("09:05:07:> Syntax Error"));
}

TEST_F(DebugConsole, SaveWritesTheWholeTraceWithCrLf)
{
    console->Show();
    console->Add(QStringLiteral("Zeile mit Umlaut ä"));
    // Every line of the box ends with CR LF already; the file gets one more.
    const QString expected = console->Text();
    const QString target = path(QStringLiteral("trace.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Old content that must be gone afterwards: the file is replaced, not added to.
    old.write("alter Inhalt, länger als der neue? nein, aber er muss weg");
    old.close();

    console->Execute(QStringLiteral("save ") + target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The final double CR LF is the end of the echoed line plus the one the file gets in addition.
    EXPECT_EQ(
        QString::fromUtf8(saved.readAll()).toStdString(),
        QString(expected + QStringLiteral("09:05:07:> save ") + target + QStringLiteral("\r\n\r\n")).toStdString());
    EXPECT_EQ(lines().at(lines().size() - 2), QStringLiteral("09:05:07:> Datei gespeichert."));
}

TEST_F(DebugConsole, SaveWithoutANameAsksThroughTheDialogSeam)
{
    const QString target = path(QStringLiteral("gewaehlt.txt"));
    int asked = 0;
    QString answer = target;
    // The handler refers to the local variables, so changing answer later changes the reply, and
    // asked counts the calls.
    platform::setFileDialogHandler(
        [&](platform::FileDialogKind kind, const QString &, const QString &, const QString &) {
            ++asked;
            EXPECT_EQ(kind, platform::FileDialogKind::Save);
            return answer;
        });
    // The blank after the word belongs to the command; with no name behind it the dialog is asked
    // for one.
    console->Execute(QStringLiteral("save "));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(target));

    // Cancelled: nothing written, nothing reported.
    answer.clear();
    // The text is compared around a direct call to XX_SaveToFile, because Execute would add its
    // own echo line.
    const QString before = console->Text();
    console->XX_SaveToFile(QString());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(console->Text(), before);
}

TEST_F(DebugConsole, AFailedSaveReportsWhyAndKeepsTheTrace)
{
    // The folder "fehlt" was never made, so the file cannot be opened for writing.
    console->Execute(QStringLiteral("save ") + path(QStringLiteral("fehlt/trace.txt")));
    const QString last = lines().at(lines().size() - 2);
    EXPECT_NE(last, QStringLiteral("09:05:07:> Datei gespeichert."));
    // The reason's wording depends on the system, so only its presence is checked: the line must
    // be longer than the bare time prefix.
    EXPECT_GT(last.size(), QStringLiteral("09:05:07:> ").size());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fehlt/trace.txt"))));
}

// Queries typed into the console run against the open club; their rows follow as plain tab-separated text.
using DebugConsoleQuery = DebugConsole;

// The alias names the same fixture, so these tests have the same set-up but run under a suite name
// of their own.
TEST_F(DebugConsoleQuery, RowsFollowTheQueryAsTabSeparatedText)
{
    console->Execute(QStringLiteral("select 7 AS a, 'x' AS b, NULL AS c UNION ALL SELECT 8, 'y', 'z'"));
    const QString text = console->Text();
    // A tab follows each value, the last one included. NULL gives an empty value, so the first row
    // ends with two tabs after "x", and an empty line closes the result.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n7\tx\t\t\r\n8\ty\tz\t\r\n\r\n"))) << text.toStdString();
    EXPECT_EQ(errors.Count(), 0);
}

// Without the right to administer the users the console stays shut: showing it and every command say why, once
// each, and nothing is run or traced. Outside debug mode nobody is even asked.
TEST_F(DebugConsole, AUserWithoutTheAdministrationRightGetsAMessageAndNoConsole)
{
    // Switches the login within the open club; the console has to notice this by itself.
    application->setLOGIN(QStringLiteral("kassierer"));
    console->Show();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, noConsoleRight);
    EXPECT_EQ(messages[0].style, int(platform::vbInformation));
    EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(console->MyWindow(), nullptr);
    // Tracing happens all the time, so a refused login must not get a message for each line: Add
    // stays silent after the first answer.
    console->Add(QStringLiteral("SELECT * FROM ADRESSEN"), 12, true, QStringLiteral("clsADRESSEN"));
    EXPECT_EQ(messages.size(), 1u) << "the answer holds for the login";

    // A command is an explicit request, so it is refused with a message of its own, and the query
    // leaves no trace.
    console->Execute(QStringLiteral("SELECT LOGIN, PWD FROM [USER]"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, noConsoleRight);
    EXPECT_TRUE(console->Text().isEmpty());
    EXPECT_FALSE(anyConsoleWindowShown());

    // Outside debug mode the console gives up before it looks at the right, so the message count
    // stays at two.
    kalvera::AppTavoro()->setIsDebug(false);
    console->Show();
    console->Execute(QStringLiteral("version"));
    EXPECT_EQ(messages.size(), 2u);
}

// Every command reads the right again: withdrawn while the console is open, the next command is refused and the
// window goes.
TEST_F(DebugConsole, ARightWithdrawnStopsTheNextCommand)
{
    console->Execute(QStringLiteral("zeit"));
    // A QPointer becomes null when its window is deleted. The check below can therefore accept
    // both a deleted and a hidden window without touching freed memory.
    const QPointer<fDebug> window = console->MyWindow();
    ASSERT_TRUE(window);
    window->show();
    EXPECT_TRUE(messages.empty());

    // Nothing is reloaded after this, so the next command has to read the right from the table
    // again.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 51"));
    console->Execute(QStringLiteral("SELECT LOGIN, PWD FROM [USER]"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, noConsoleRight);
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_TRUE(console->Text().isEmpty());
}

// Before a login nobody is asked and nothing is shown; each login is asked anew, and the trace of one login never
// shows to the next.
TEST_F(DebugConsole, EachLoginIsAskedAgain)
{
    // Copied first, since the reset on the next line releases the object that holds it.
    const QString login = application->LOGIN();
    application.reset();
    console->Show();
    // This line must be lost for good: it is looked for again after the login and may not appear.
    console->Add(QStringLiteral("vor der Anmeldung"));
    EXPECT_EQ(console->MyWindow(), nullptr);
    EXPECT_TRUE(messages.empty());

    open(login);
    console->Show();
    ASSERT_NE(console->MyWindow(), nullptr);
    console->Add(QStringLiteral("Zeile des Verwalters"));
    EXPECT_FALSE(console->Text().contains(QStringLiteral("vor der Anmeldung")));
    EXPECT_TRUE(messages.empty());

    // The next Add already runs under the other login, so the first login's lines have to be gone
    // before anything is shown.
    application->setLOGIN(QStringLiteral("kassierer"));
    console->Add(QStringLiteral("Zeile des Kassierers"));
    EXPECT_TRUE(console->Text().isEmpty()) << "the window went with the login";
    console->Show();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, noConsoleRight);
    EXPECT_FALSE(anyConsoleWindowShown());
}

} // namespace

// "adressen." and "adressen.item(n)." read what the address list and an address hold. A name typed there reaches
// nothing else: a member that frees or changes them (deleteLater, destroyed, a save) shows nothing, and the list
// and the address stay in use.
TEST_F(DebugConsole, TheAddressCommandsReadOnlyWhatTheListAndAnAddressHold)
{
    {
        const writecheck::TestWrites planted("an address planted by statement");
        ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, MITGL_NR) VALUES (1, 1, "
                                                   "'Müller', 7)"),
                                    QStringLiteral("Test"), QStringLiteral("Adresse")));
    }
    // The list and the item are held here for the whole test, so anything that frees them would
    // have to go past these pointers.
    const std::shared_ptr<clsADRESSEN> list = application->ADRESSEN();
    ASSERT_EQ(list->CountAll(), 1);
    const std::shared_ptr<clsADRESSENItem> item = list->Item(1);
    // A shared pointer does not notice when deleteLater() destroys its object, but a QPointer
    // does; these two reveal whether a command got through to it.
    const QPointer<QObject> listAlive = list.get();
    const QPointer<QObject> itemAlive = item.get();
    console->Show();
    // A readable value is shown behind the time prefix. For a name that is not one, such as
    // deleteLater, Reload or Apply, the line holds the prefix alone.
    const std::pair<const char *, const char *> cases[] = {
        {"adressen.CountAll", "1"},     {"adressen.count", "1"},
        {"adressen.deleteLater", ""},   {"adressen.destroyed", ""},
        {"adressen.Reload", ""},        {"adressen.item(1).NAME1", "Müller"},
        {"adressen.item(1).ID", "1"},   {"adressen.item(1).deleteLater", ""},
        {"adressen.item(1).Apply", ""},
    };
    for (const auto &[command, shown] : cases) {
        console->Execute(QString::fromUtf8(command));
        // deleteLater() only posts an event, and no event loop runs here to handle it. Sending it
        // now makes a deletion take effect before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList all = lines();
        while (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        ASSERT_FALSE(all.isEmpty()) << command;
        EXPECT_EQ(all.last(), QStringLiteral("09:05:07:> ") + QString::fromUtf8(shown)) << command;
        ASSERT_TRUE(listAlive) << command;
        ASSERT_TRUE(itemAlive) << command;
    }
    // The application still hands out the same list object, so no command replaced it.
    EXPECT_EQ(application->ADRESSEN(), list);
    EXPECT_EQ(list->Item(1)->NAME1(), QStringLiteral("Müller"));
}
