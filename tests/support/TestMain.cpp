// Test entry point: a QCoreApplication for the Qt parts, German regional settings as on the users' desktops.
// Test executables of libraries with screens (they see Qt Widgets) get a QApplication instead, so that their
// windows can be built and driven offscreen, with Qt's own texts in German as the program has them; those of
// libraries that draw without widgets (they see Qt Gui) get a QGuiApplication, for fonts and painting.
#include <gtest/gtest.h>
#include <QCoreApplication>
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
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Windows of tests never reach a screen, also where the test list is read at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What Qt and the program keep in the user's settings (the program's options, the file choice's last folder and
    // columns) is read and written in a folder of the test's own, never in the settings of the machine's user.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    TestApplication app(argc, argv);
    // A program started without a kalvera.ini keeps its clubs in $KALVERA_DATEN, else in the home folder: no test
    // reaches the home folder of the machine it runs on.
    QTemporaryDir data;
    if (qEnvironmentVariableIsEmpty("KALVERA_DATEN"))
        qputenv("KALVERA_DATEN", data.path().toUtf8());
#ifdef KALVERA_TEST_SCREENS
    platform::installGermanQtTexts();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
