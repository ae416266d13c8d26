#include "Startup.h"

#include "clsApp.h"
#include "clsDatenbank.h"
#include "clsDatenbanken.h"
#include "DebugAccess.h"
#include "DebugConsole.h"
#include "ErrorSink.h"
#include "fSplash.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "platform/MessageBoxes.h"
#include "platform/QtTexts.h"
#include "platform/ReadFiles.h"
#include "platform/TrustedFolders.h"
#include "platform/WinPath.h"
#include "Trace.h"

#include <memory>
#include <QCoreApplication>
#include <QDir>

namespace kalvera {

namespace {

const QString firstClub = QStringLiteral("MeinVerein");

std::unique_ptr<clsApp> &appSlot()
{
    // The error sink the application lets go of as it ends is made before it, so that at the program's end, where a
    // process that never ended the application leaves it, the sink is still there.
    [[maybe_unused]] static const shell::ErrorSink &sink = shell::ErrorSink::instance();
    static std::unique_ptr<clsApp> app;
    return app;
}

// The program's settings file, which names the data folder.
QString programSettingsFile()
{
    return platform::findPath(PfadPROGRAMM() + QStringLiteral("kalvera.ini"));
}

QString programTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Kalvera") : name;
}

void askForDebugMode()
{
    // The access code is a setting of the machine, never a constant of the program, and typed where others see the
    // screen: it is never shown.
    const QString code = platform::MaskedInputBox(QStringLiteral("Enter Password"), programTitle());
    if (IsDebugAccessCode(code)) {
        platform::MsgBox(QStringLiteral("Debug-Modus wurde aktiviert."), platform::vbInformation,
                         platform::noticeTitle);
        AppTavoro()->setIsDebug(true);
    } else {
        platform::MsgBox(QStringLiteral("Debug-Modus wurde NICHT aktiviert."), platform::vbInformation,
                         platform::noticeTitle);
    }
}

} // namespace

clsApp *AppTavoro()
{
    if (!appSlot())
        appSlot() = std::make_unique<clsApp>();
    return appSlot().get();
}

void releaseAppTavoro()
{
    appSlot().reset();
}

QString PfadPROGRAMM()
{
    return platform::withTrailingSeparator(QDir(platform::programFolder()).absolutePath());
}

// The program folder is no place for the clubs (it may be read-only, and a new build replaces it): without a
// kalvera.ini that names the data folder, it is the one the environment names, else ~/Kalvera/Daten.
QString PfadDATEN()
{
    const QString program = PfadPROGRAMM();
    QString folder =
        IniRead(QStringLiteral("INSTALLATION"), QStringLiteral("DATENPFAD"), QString(), programSettingsFile());
    // A relative folder ("Daten", ".\Daten") is meant beside the ini file that names it, wherever the program was
    // started from.
    if (!folder.isEmpty())
        folder = QDir(program).absoluteFilePath(platform::fromWindowsPath(folder));
    if (folder.isEmpty() && !qEnvironmentVariableIsEmpty("KALVERA_DATEN"))
        folder = QDir(qEnvironmentVariable("KALVERA_DATEN")).absolutePath();
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral("Kalvera/Daten"));
    return platform::withTrailingSeparator(platform::fromWindowsPath(folder));
}

QString IniRead(const QString &section, const QString &key, const QString &defaultValue, const QString &file,
                QString *failure)
{
    // A profile file holds a few settings: a pipe or device at its name, or a file of many MB, is none.
    QByteArray content;
    QString reason;
    const platform::ReadOpening read =
        platform::readWholeFile(file, {1 * platform::MiB, "eine Einstellungsdatei"}, content, &reason);
    if (read != platform::ReadOpening::Opened) {
        if (read != platform::ReadOpening::Missing && failure)
            *failure = reason;
        return defaultValue;
    }
    bool inSection = false;
    for (QString line : QString::fromUtf8(content).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            inSection = close > 0 && line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals <= 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // The profile reader's buffer holds 255 characters with the terminating zero.
        return value.left(254);
    }
    return defaultValue;
}

clsDatenbank *Main(const QString &commandLine)
{
    {
        fSplash splash;
        platform::ShowModal(splash);
    }
    clsApp *app = AppTavoro();
    const QString lower = commandLine.toLower();
    // The whole command line is the switch: two switches together are read as a club's name.
    app->setIsLog(lower == QStringLiteral("/log"));
    if (lower == QStringLiteral("/debug"))
        askForDebugMode();
    if (app->IsDebug())
        app->DebugWindow()->Show();
    // The program runs without Qt's catalogue; only Qt's own buttons and dialogs then speak English.
    if (!platform::germanQtTextsInstalled())
        shell::Trace(QStringLiteral("Qt-Übersetzung qtbase_de nicht gefunden: Standardschaltflächen und -dialoge "
                                    "bleiben englisch."));

    // Where the data folder's setting cannot be read, the clubs it names are not looked for elsewhere.
    QString unreadable;
    IniRead(QStringLiteral("INSTALLATION"), QStringLiteral("DATENPFAD"), QString(), programSettingsFile(), &unreadable);
    if (!unreadable.isEmpty()) {
        platform::MsgBox(unreadable + QStringLiteral("\n\nDas Programm wird beendet."), platform::vbInformation,
                         platform::noticeTitle);
        return nullptr;
    }
    // Where another user of the machine may replace the club list or a club, no club is opened.
    const QString dataFolder = PfadDATEN();
    if (const QString refusal = platform::untrustedFolderRefusal(dataFolder, platform::TrustedFolder::DataFolder);
        !refusal.isEmpty()) {
        platform::MsgBox(refusal, platform::vbInformation, platform::noticeTitle);
        return nullptr;
    }
    clsDatenbanken *clubs = app->Datenbanken();
    // A club list that is there but is not read is not given a new club's line.
    if (!clubs->Unreadable().isEmpty()) {
        platform::MsgBox(clubs->Unreadable() + QStringLiteral("\n\nDas Programm wird beendet."),
                         platform::vbInformation, platform::noticeTitle);
        return nullptr;
    }
    if (clubs->Count() == 0)
        clubs->Add(PfadDATEN() + firstClub, firstClub, QString(), QString(), 1);
    if (clubs->Count() == 0) {
        platform::MsgBox(QStringLiteral("Es konnte kein Verein geöffnet bzw. angelegt werden. Bitte wenden Sie sich "
                                        "an die Hotline."),
                         platform::vbInformation, platform::noticeTitle);
        return nullptr;
    }

    clsDatenbank *club = nullptr;
    if (commandLine.isEmpty() || lower == QStringLiteral("/log") || lower == QStringLiteral("/debug")) {
        club = clubs->Item(1);
    } else {
        for (qint32 i = 1; i <= clubs->Count() && !club; ++i)
            if (clubs->Item(i)->Name.compare(commandLine, Qt::CaseInsensitive) == 0)
                club = clubs->Item(i);
        if (!club) {
            club = clubs->Item(1);
            platform::MsgBox(
                QStringLiteral("Der Verein ") + commandLine +
                    QStringLiteral(" konnte nicht in der kalvera.ini gefunden werden. Es wird der Verein ") +
                    club->Name + QStringLiteral(" geöffnet."),
                platform::vbInformation, platform::noticeTitle);
        }
    }

    if (club->ReadOnly()) {
        platform::MsgBox(QStringLiteral("Der Verein ") + club->Name +
                             QStringLiteral(" kann nicht geöffnet werden, da die Datenbank schreibgeschützt ist."),
                         platform::vbInformation, platform::noticeTitle);
        return nullptr;
    }
    return club->Show() ? club : nullptr;
}

} // namespace kalvera
