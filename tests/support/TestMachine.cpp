// The machine a test runs on (TestMachine.h): its folders, its environment and its fonts.
#include "TestMachine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>
#include <sys/stat.h>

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

// The offscreen platform's screen (its configuration file's form).
constexpr char screenConfiguration[] =
    R"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})";

} // namespace

// Other entries of the machine's temporary folder, the user's settings, locale, zone and fonts never reach a test.
bool settleTheMachine(const QTemporaryDir &own)
{
    if (!own.isValid())
        return false;
    const QDir folder(own.path());
    // Each the user's alone (Qt takes a runtime folder only then); the temporary folder as the system's is, open to
    // everybody with the sticky bit, for the tests that give up root in a second program and work in folders of
    // their own there, and the folder above it one that others may pass through.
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
    // messages untranslated; the program's own texts are German by QLocale (TestMain.cpp).
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // The zone of the clubs; without the zone files of the system the clock is UTC, and the tests hold either way.
    qputenv("TZ", "Europe/Berlin");
    // Windows open offscreen on a screen of 1024 x 768, the smallest the program is made for, so that a window
    // taller or wider than such a screen is seen in the tests (Qt's offscreen screen is 800 x 600 otherwise).
    if (const QByteArray platform = qgetenv("QT_QPA_PLATFORM"); platform.isEmpty() || platform == "offscreen") {
        QFile screen(folder.filePath(QStringLiteral("screen.json")));
        if (!screen.open(QIODevice::WriteOnly) || screen.write(screenConfiguration) < 0)
            return false;
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    }
    if (QFileInfo(QLatin1String(testFonts)).isDir()) {
        QFile configuration(folder.filePath(QStringLiteral("fonts.conf")));
        if (!configuration.open(QIODevice::WriteOnly) ||
            configuration.write(fontConfiguration(folder.filePath(QStringLiteral("fontcache")))) < 0)
            return false;
        set("FONTCONFIG_FILE", "fonts.conf");
    }
    return true;
}
