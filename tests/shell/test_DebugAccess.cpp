// The debug mode at start-up: its access code read from the user's settings, asked with the typed text masked, the
// console the shell falls back on while the program installed none, and what it is told at the start.

#include "platform/Dialogs.h"
#include "platform/QtTexts.h"
#include "ProgramFolderFixture.h"
#include "RecordingConsole.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/DebugAccess.h"
#include "shell/DebugConsole.h"
#include "shell/Startup.h"
#include "shell/Trace.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class DebugAccess : public ::testing::Test
{
protected:
    // The folder is removed with the fixture, so each test begins with no stored access code and
    // leaves none behind.
    QTemporaryDir settingsFolder;

    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        // A path is set per format and counts for QSettings objects made afterwards, so both
        // formats are redirected here, before a test or the program makes one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    }

    // Puts the settings into one of three states: an invalid QVariant removes the key, a QString()
    // is valid and stores an empty code, and other text stores that text. Removing the key rather
    // than writing an empty value keeps "nothing stored" apart from "stored but empty".
    static void store(const QVariant &code)
    {
        QSettings settings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"));
        if (code.isValid())
            settings.setValue(QStringLiteral("OPTIONEN/DEBUGCODE"), code);
        else
            settings.remove(QStringLiteral("OPTIONEN/DEBUGCODE"));
        settings.sync();
    }
};

TEST_F(DebugAccess, TheCodeComesFromTheSettings)
{
    struct Case
    {
        QVariant stored; // invalid: nothing stored
        const char *typed;
        bool opens;
    };
    // With nothing stored the built-in code opens, and upper case in its place does not. A stored
    // code replaces the built-in one instead of standing beside it, and a trailing space in the
    // typed text already makes it wrong. Empty text is refused both with nothing stored and with
    // an empty code stored, so an emptied setting does not open debug mode to a bare Enter.
    const Case cases[] = {
        {QVariant(), ".kastenrot-7", true},
        {QVariant(), ".KASTENROT-7", false},
        {QVariant(), "", false},
        {QStringLiteral("blau#9"), "blau#9", true},
        {QStringLiteral("blau#9"), ".kastenrot-7", false},
        {QStringLiteral("blau#9"), "blau#9 ", false},
        {QString(), "", false},
    };
    for (const Case &c : cases) {
        // All rows share one settings folder, so each row must overwrite or remove what the row
        // before it left.
        store(c.stored);
        EXPECT_EQ(kalvera::IsDebugAccessCode(QString::fromUtf8(c.typed)), c.opens)
            << c.stored.toString().toStdString() << " / " << c.typed;
    }
    store(QStringLiteral("blau#9"));
    EXPECT_EQ(kalvera::DebugAccessCode(), QStringLiteral("blau#9"));
}

// "/debug" asks for the access code before the club opens; the club list's only club has no database, so every
// start stops at the login, which the script cancels.
class DebugSwitch : public ProgramFolderFixture
{
protected:
    QTemporaryDir settingsFolder;
    // One entry per masked question, as prompt and title joined by "|", so a test checks both the
    // wording and the number of questions.
    QStringList maskedAsked;
    int visibleAsked = 0;
    platform::InputBoxHandler previousInput;
    platform::MaskedInputBoxHandler previousMasked;
    shell::DebugConsoleFactory previousConsole;

    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        // The visible box would answer with the right code. A start that asked visibly would
        // therefore raise the counter and could even turn debug mode on, instead of passing
        // unnoticed as a cancelled question.
        previousInput = platform::setInputBoxHandler([this](const QString &, const QString &, const QString &) {
            ++visibleAsked;
            return kalvera::DebugAccessCode();
        });
        previousMasked = platform::setMaskedInputBoxHandler(nullptr);
        previousConsole = shell::setDebugConsoleFactory(nullptr);
        useDataFolder();
        // The folder must exist because Daten.ini names it as the club's place; it stays empty, so
        // the start finds a listed club without a database in it.
        ASSERT_TRUE(QDir(data()).mkdir(QStringLiteral("Erster")));
        writeFile(QDir(data()).filePath(QStringLiteral("Daten.ini")), "Erster=.\\Erster\\\r\n");
    }

    void TearDown() override
    {
        // The installed handlers capture the fixture, so they are replaced before it is destroyed.
        // The handlers found at the start go back, and the base class cleans up last, in reverse
        // order of the set-up.
        platform::setInputBoxHandler(std::move(previousInput));
        platform::setMaskedInputBoxHandler(std::move(previousMasked));
        shell::setDebugConsoleFactory(std::move(previousConsole));
        ProgramFolderFixture::TearDown();
    }

    // Installs a masked box that gives the same answer each time. The text is captured by value,
    // so the handler stays valid after the caller's string is gone; a null QString plays the
    // cancelled box.
    void answerMasked(const QString &typed)
    {
        platform::setMaskedInputBoxHandler([this, typed](const QString &prompt, const QString &title) {
            maskedAsked << prompt + QLatin1Char('|') + title;
            return typed;
        });
    }
};

TEST_F(DebugSwitch, TheAccessCodeIsTypedMaskedAndNeverVisibly)
{
    answerMasked(kalvera::DebugAccessCode());
    // The null result comes from the login the script cancels, not from the code: the login count
    // of 1 below shows that the start got past the question.
    EXPECT_EQ(kalvera::Main(QStringLiteral("/debug")), nullptr);
    EXPECT_EQ(maskedAsked, QStringList(QStringLiteral("Enter Password|") + QApplication::applicationName()));
    EXPECT_EQ(visibleAsked, 0);
    EXPECT_TRUE(kalvera::AppTavoro()->IsDebug());
    EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Debug-Modus wurde aktiviert.")));
    EXPECT_EQ(logins, 1);
}

TEST_F(DebugSwitch, AWrongOrCancelledCodeLeavesDebugModeOff)
{
    for (const QString &typed : {QStringLiteral("falsch"), QString()}) {
        // Debug mode belongs to the application object. Releasing it makes the next start begin
        // anew, so the second round cannot inherit the state of the first.
        kalvera::releaseAppTavoro();
        messages.clear();
        maskedAsked.clear();
        answerMasked(typed);
        // The switch is written in capitals here and in small letters elsewhere; the question has
        // to come for both spellings.
        EXPECT_EQ(kalvera::Main(QStringLiteral("/DEBUG")), nullptr);
        EXPECT_EQ(maskedAsked.size(), 1) << typed.toStdString();
        EXPECT_FALSE(kalvera::AppTavoro()->IsDebug()) << typed.toStdString();
        EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Debug-Modus wurde NICHT aktiviert.")));
    }
    // Without a script for masked questions the question counts as cancelled; the visible one is never asked.
    kalvera::releaseAppTavoro();
    platform::setMaskedInputBoxHandler(nullptr);
    EXPECT_EQ(kalvera::Main(QStringLiteral("/debug")), nullptr);
    EXPECT_FALSE(kalvera::AppTavoro()->IsDebug());
    EXPECT_EQ(visibleAsked, 0);
}

TEST_F(DebugSwitch, WithoutAnInstalledConsoleTheTraceGoesNowhere)
{
    answerMasked(kalvera::DebugAccessCode());
    EXPECT_EQ(kalvera::Main(QStringLiteral("/debug")), nullptr);
    ASSERT_TRUE(kalvera::AppTavoro()->IsDebug());
    shell::DebugConsole *console = kalvera::AppTavoro()->DebugWindow();
    ASSERT_NE(console, nullptr);
    // Comparing the meta object asks for exactly the base class; a cast would also accept a
    // derived console that shows something.
    EXPECT_EQ(console->metaObject(), &shell::DebugConsole::staticMetaObject);
    // Counted before the calls, since other top-level widgets may exist already. Tracing, showing
    // and closing the fallback console must leave the number as it is.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    shell::Trace(QStringLiteral("eine Zeile"));
    console->Show();
    console->CloseWindow();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(DebugSwitch, AMissingQtCatalogueIsOneTraceLineAndTheProgramGoesOn)
{
    QStringList traced;
    shell::setDebugConsoleFactory([&traced] { return std::make_unique<RecordingConsole>(traced); });
    answerMasked(kalvera::DebugAccessCode());
    const auto catalogueLines = [&traced] { return traced.filter(QStringLiteral("qtbase_de")).size(); };

    QTemporaryDir withoutCatalogue;
    // The catalogue is looked for in an empty folder, so this installation fails before the debug
    // console exists. The start that follows must still put the failure into the trace.
    ASSERT_FALSE(platform::installGermanQtTexts(withoutCatalogue.path()));
    EXPECT_EQ(kalvera::Main(QStringLiteral("/debug")), nullptr);
    // The German texts are installed again before the results are checked, so that a failed check
    // does not leave the tests that follow without them.
    const bool installedAgain = platform::installGermanQtTexts();
    EXPECT_EQ(logins, 1) << "the start went on to the login";
    EXPECT_EQ(catalogueLines(), 1);

    ASSERT_TRUE(installedAgain);
    // The second start needs a new application object and an empty trace. With the catalogue in
    // place it must write no line about it, which shows that the earlier line came from the
    // failure and not from each start.
    kalvera::releaseAppTavoro();
    traced.clear();
    EXPECT_EQ(kalvera::Main(QStringLiteral("/debug")), nullptr);
    EXPECT_EQ(catalogueLines(), 0);
}

} // namespace
