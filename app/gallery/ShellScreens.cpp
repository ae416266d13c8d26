// The program's main screens with a small sample club, for looking at them (and for screenshots in reviews):
// the login, the frame with its start page, and the club settings. The sample club lives in a temporary folder;
// the program folder's files are linked into a temporary program folder beside it.
//
//   build/bin/kalvera_shell_screens [--screenshots FOLDER]
//
// With "--screenshots" the screens are written to FOLDER (login.png, frame.png, einstellungen.png and the member
// record window's: mitgliederstamm_*.png, doppelpruefung.png, gesamthistorie.png) and the program ends; without it
// the frame stays open.

#include "RecordScreens.h"

#include "admin/AdminScreens.h"
#include "admin/fEinstellungen.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "members/MemberTools.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "platform/MessageBoxes.h"
#include "platform/QtTexts.h"
#include "shell/basisContainer.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/conTODAY.h"
#include "shell/fLogin.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameOpening.h"
#include "shell/ProgramPictures.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString login = QStringLiteral("Vorstand");
const QString password = QStringLiteral("Beispiel-2026");

// A program folder of links to the real one, with a kalvera.ini that puts the data folder beside it.
bool prepareProgramFolder(const QTemporaryDir &place)
{
    const QDir real(platform::programFolder());
    const QDir program(place.filePath(QStringLiteral("Programm")));
    if (!QDir().mkpath(program.path()) || !QDir().mkpath(place.filePath(QStringLiteral("Daten"))))
        return false;
    for (const QString &entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(real.filePath(entry), program.filePath(entry));
    QFile ini(program.filePath(QStringLiteral("kalvera.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[INSTALLATION]\r\nDATENPFAD=" + place.filePath(QStringLiteral("Daten")).toUtf8() + "\r\n");
    qputenv("KALVERA_PROGRAM_DIR", program.path().toUtf8());
    return true;
}

// A few addresses, three of them opened lately by the sample user, and the club's name.
void fillSampleClub(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    const QString insert =
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, "
                       "PLZ, ORT, STRASSE, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)");
    const QList<QVariantList> people = {
        {1, 1, 1, 101, QStringLiteral("Becker"), QStringLiteral("Anna"), QStringLiteral("34117"),
         QStringLiteral("Kassel"), QStringLiteral("Königsstraße 12")},
        {2, 2, 2, 102, QStringLiteral("Schmidt"), QStringLiteral("Jonas"), QStringLiteral("34119"),
         QStringLiteral("Kassel"), QStringLiteral("Friedrich-Ebert-Straße 3")},
        {3, 3, 3, 0, QStringLiteral("Wagner"), QStringLiteral("Lea"), QStringLiteral("34225"),
         QStringLiteral("Baunatal"), QStringLiteral("Am Sportplatz 7")},
        {4, 4, 4, 103, QStringLiteral("Yilmaz"), QStringLiteral("Deniz"), QStringLiteral("34131"),
         QStringLiteral("Kassel"), QStringLiteral("Wilhelmshöher Allee 88")},
    };
    for (const QVariantList &person : people)
        layer->ExecuteSQL(insert, person, QStringLiteral("ShellScreens"), QStringLiteral("fillSampleClub"));
    for (int id : {1, 2, 4})
        layer->ExecuteSQL(QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER) VALUES (?, ?, ?)"),
                          {id, id, root.DBUsername()}, QStringLiteral("ShellScreens"),
                          QStringLiteral("fillSampleClub"));
    const auto settings = root.Einstellungen();
    if (settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        club->setVerein(QStringLiteral("TSV Musterstadt 1890 e.V."));
        club->Apply();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvera"));
    QApplication::setWindowIcon(QIcon(shell::ProductLogo(64)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::installGermanQtTexts();
    const QStringList arguments = app.arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--screenshots"));
    const QString folder = option >= 0 && option + 1 < arguments.size() ? arguments.at(option + 1) : QString();
    if (!folder.isEmpty())
        QDir().mkpath(folder);

    QTemporaryDir place;
    if (!place.isValid() || !prepareProgramFolder(place))
        return 1;
    shell::installShell();
    admin::registerScreens();
    members::registerFrameActions();
    QApplication::setQuitOnLastWindowClosed(false);

    // The first start: the sample user becomes the club's first administrator.
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    platform::setFormHandler([&folder](QDialog &form) {
        auto *dialog = qobject_cast<fLogin *>(&form);
        if (!dialog)
            return;
        dialog->txtName()->setText(login);
        dialog->txtPasswort()->setText(password);
        if (!folder.isEmpty()) {
            dialog->show();
            QApplication::processEvents();
            dialog->grab().save(QDir(folder).filePath(QStringLiteral("login.png")));
        }
        dialog->cmdOK_Click();
    });
    clsDatenbank *club = kalvera::Main(QString());
    platform::setFormHandler(nullptr);
    platform::setMessageBoxHandler(nullptr);
    fMDI *frame = shell::CurrentFrame();
    if (!club || !frame || !club->Application())
        return 1;

    fillSampleClub(*club->Application());
    frame->resize(1280, 800);
    frame->setParentObj(club->Application());
    frame->Reload();
    QApplication::processEvents();
    if (folder.isEmpty())
        return app.exec();

    frame->grab().save(QDir(folder).filePath(QStringLiteral("frame.png")));
    {
        const auto settings = club->Application()->Einstellungen();
        fEinstellungen dialog(frame);
        dialog.setParentObj(settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("einstellungen.png")));
    }
    saveRecordScreens(*club->Application(), frame, folder);
    delete frame;
    kalvera::releaseAppTavoro();
    return 0;
}
