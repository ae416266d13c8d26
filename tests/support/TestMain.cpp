// Test entry point: a machine of the test's own (folders, home, language, time zone, fonts; settleTheMachine below), no
// registered entry outliving the test or suite that installed it (HookScopes.h), a
// QCoreApplication for the Qt parts, German regional settings as on the users' desktops.
// Test executables of libraries with screens (they see Qt Widgets) get a QApplication instead, so that their
// windows can be built and driven offscreen, with Qt's own texts in German as the program has them; those of
// libraries that draw without widgets (they see Qt Gui) get a QGuiApplication, for fonts and painting.
#include "HookScopes.h"
#include "SecondProgram.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string_view>
#include <sys/stat.h>
#if __has_include(<QApplication>)
#include "platform/QtTexts.h"
#include <QApplication>
using TestApplication = QApplication;
#define KALVERA_TEST_SCREENS
#elif __has_include(<QGuiApplication>)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
using TestApplication = QCoreApplication;
#endif

// Where the test loads the business library, new password hashes take the least work (tavoro/core/PasswordHash.h).
// A test without it leaves the name unresolved, hence weak.
namespace PasswordHash {
[[gnu::weak]] void hashWithLeastWork(bool least);
}

namespace {

// The fonts every test lays out and prints with: those the install script puts on every machine (fonts-dejavu-core),
// and no other font the machine has, nor the user's own. The system's rules still say which of them stands for a
// family asked by name ("Courier New" is the monospaced one); the caches the system made are read first.
constexpr const char *testFonts = "/usr/share/fonts/truetype/dejavu";

QByteArray fontConfiguration(const QString &cache)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                             "  <dir>") +
           testFonts + "</dir>\n  <cachedir>/var/cache/fontconfig</cachedir>\n  <cachedir>" + cache.toUtf8() +
           "</cachedir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
}

// A test sees no more of the machine than what is set up here: its own folder, made fresh in the system's temporary
// folder for this process, holds its temporary files (TMPDIR, which the programs it starts inherit too), its home
// with the settings and caches (HOME, the XDG folders), its runtime folder and the data folder; the language, time
// zone and fonts are the same on every machine. Other entries of the machine's temporary folder, the user's settings,
// locale, zone and fonts never reach a test. False when the folder cannot be made.
bool settleTheMachine(const QTemporaryDir &own)
{
    if (!own.isValid())
        return false;
    const QDir folder(own.path());
    // Each the user's alone (Qt takes a runtime folder only then); the temporary folder as the system's is, open to
    // everybody with the sticky bit, for the tests that give up root in a child process and work in folders of their
    // own there, and the folder above it one that others may pass through.
    for (const char *name : {"tmp", "home", "runtime", "xdg", "fontcache", "Daten"})
        if (!folder.mkpath(QLatin1String(name)) ||
            ::chmod(QFile::encodeName(folder.filePath(QLatin1String(name))).constData(),
                    std::string_view(name) == "tmp" ? 01777 : 0700) != 0)
            return false;
    if (::chmod(QFile::encodeName(folder.path()).constData(), 0711) != 0)
        return false;
    const auto set = [&folder](const char *variable, const char *name) {
        qputenv(variable, QFile::encodeName(folder.filePath(QLatin1String(name))));
    };
    set("TMPDIR", "tmp");
    set("HOME", "home");
    set("XDG_RUNTIME_DIR", "runtime");
    // The settings of every user of the machine (QSettings reads them below the user's own).
    set("XDG_CONFIG_DIRS", "xdg");
    for (const char *derived : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(derived);
    // A program started without a kalvera.ini keeps its clubs in $KALVERA_DATEN, else in the home folder.
    if (qEnvironmentVariableIsEmpty("KALVERA_DATEN"))
        set("KALVERA_DATEN", "Daten");
    // UTF-8 for the programs the tests start (hledger reads its journal in the locale's encoding), and their
    // messages untranslated; the program's own texts are German by QLocale below.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // The zone of the clubs; without the zone files of the system the clock is UTC, and the tests hold either way.
    qputenv("TZ", "Europe/Berlin");
    if (QFileInfo(QLatin1String(testFonts)).isDir()) {
        QFile configuration(folder.filePath(QStringLiteral("fonts.conf")));
        if (!configuration.open(QIODevice::WriteOnly) ||
            configuration.write(fontConfiguration(folder.filePath(QStringLiteral("fontcache")))) < 0)
            return false;
        set("FONTCONFIG_FILE", "fonts.conf");
    }
    return true;
}

// Each test and each suite leaves the environment as it found it: a variable that one sets (the program folder of a
// sample club's tour) does not reach the next.
class EnvironmentPerTest : public ::testing::EmptyTestEventListener
{
    void OnTestSuiteStart(const ::testing::TestSuite &) override { m_suite = QProcessEnvironment::systemEnvironment(); }
    void OnTestSuiteEnd(const ::testing::TestSuite &) override { putBack(m_suite); }
    void OnTestStart(const ::testing::TestInfo &) override { m_test = QProcessEnvironment::systemEnvironment(); }
    void OnTestEnd(const ::testing::TestInfo &) override { putBack(m_test); }

    static void putBack(const QProcessEnvironment &before)
    {
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        for (const QString &name : now.keys())
            if (!before.contains(name))
                qunsetenv(qPrintable(name));
        for (const QString &name : before.keys())
            if (now.value(name) != before.value(name) || !now.contains(name))
                qputenv(qPrintable(name), before.value(name).toLocal8Bit());
    }

    QProcessEnvironment m_suite;
    QProcessEnvironment m_test;
};

} // namespace

int main(int argc, char **argv)
{
    if (&PasswordHash::hashWithLeastWork != nullptr)
        PasswordHash::hashWithLeastWork(true);
    // A short name: sockets and the longest paths the tests make lie below it. A second program of a test
    // (SecondProgram.h) works on the test's machine, with a temporary folder of its own.
    QTemporaryDir own(QDir::tempPath() + QStringLiteral("/kt-XXXXXX"));
    if (!secondprogram::isSecondProgram() && !settleTheMachine(own)) {
        std::fprintf(stderr, "The test's own folder in %s cannot be made.\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Windows of tests never reach a screen, also where the test list is read at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#ifdef KALVERA_TEST_SCREENS
    platform::installGermanQtTexts();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookScopes);
    secondprogram::attach(own.path());
    ::testing::UnitTest::GetInstance()->listeners().Append(new EnvironmentPerTest);
    return RUN_ALL_TESTS();
}
