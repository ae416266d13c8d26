// Test entry point: a machine of the test's own (folders, home, language, time zone, fonts; TestMachine.h), no
// registered entry or variable of the environment outliving the test or suite that set it (HookScopes.h,
// EnvironmentScopes.h), no object a test asked to go left to the next (DeferredDeletes.h), the watch over what SQLite
// is told to write (WriteCheck.h), a QCoreApplication for the
// Qt parts, German regional settings as on the users' desktops. Test executables of libraries with screens (they see Qt
// Widgets) get a QApplication instead, so that their windows can be built and driven offscreen, with Qt's own texts in
// German as the program has them; those of libraries that draw without widgets (they see Qt Gui) get a QGuiApplication,
// for fonts and painting. After each test, what the check at the system's door found the program doing fails it
// (DoorFindings.h).
#include "DeferredDeletes.h"
#include "DoorFindings.h"
#include "EnvironmentScopes.h"
#include "HookScopes.h"
#include "SecondProgram.h"
#include "TestMachine.h"
#include "WriteCheck.h"
#include "WriteFindings.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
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
    // The end of a test reaches the listeners in the reverse order: the door's findings are taken last, once the
    // test's objects are gone and its hooks taken back. A second program reports its findings to the test's.
    doorfindings::Listener *door = nullptr;
    if (!secondprogram::isSecondProgram())
        ::testing::UnitTest::GetInstance()->listeners().Append(door = new doorfindings::Listener(own.path()));
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookScopes);
    secondprogram::attach(own.path());
    ::testing::UnitTest::GetInstance()->listeners().Append(new EnvironmentScopes);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletes);
    // What SQLite is told to write fails the test that made it the wrong way; a second program, and a program of the
    // build the test starts, write theirs into a file the test reads at its end.
    if (!secondprogram::isSecondProgram()) {
        const QString findings = QDir(own.path()).filePath(QStringLiteral("schreibpruefung.txt"));
        qputenv(writecheck::findingsVariable, QFile::encodeName(findings));
        writecheck::watchWrites([](const QString &finding) { ADD_FAILURE() << finding.toStdString(); });
        ::testing::UnitTest::GetInstance()->listeners().Append(new WriteFindings(findings));
    }
    const int result = RUN_ALL_TESTS();
    return result == 0 && door && door->failedAfterTheTests() ? 1 : result;
}
