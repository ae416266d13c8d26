#include "clsDatenbank.h"

#include "clsApp.h"
#include "dasi/clsDASIApplication.h"
#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fLogin.h"
#include "fProgressbar.h"
#include "pattern/CollectionBase.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/CopyFiles.h"
#include "platform/Dialogs.h"
#include "platform/HookRegistry.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/TrustedFolders.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"
#include "shell/basisStatusbar.h"
#include "shell/clsMDI.h"
#include "shell/DebugConsole.h"
#include "shell/fMDI.h"
#include "shell/Trace.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "Startup.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/core/Housekeeping.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <utility>

namespace {

const QString loginFailed = QStringLiteral("Die Anmeldung schlug fehl, bitte korrigieren Sie Ihre Eingaben.");

struct DatabaseHooks
{
    clsDatenbank::FrameOpener frameOpener;
};
using DatabaseHookRegistry = platform::HookRegistry<DatabaseHooks>;

// The files of the club templates that are no databases (the document type definition of the export for a tax
// audit): a club made by an older program gets those it lacks when its database is brought up to date.
void addMissingTemplateFiles(const QString &clubFolder)
{
    const QDir templates(kalvera::PfadPROGRAMM() + QStringLiteral("voreinstellungen"));
    QDirIterator files(templates.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
            continue;
        const QString target = QDir(clubFolder).filePath(templates.relativeFilePath(file));
        if (platform::entryAt(platform::findPath(target)) != platform::HeldFolder::Entry::Nothing)
            continue;
        // The club's files are its users' alone, whatever the installation's templates allow; no folder of the club
        // is made, nor the file written, through a link put there.
        QString failure;
        if (!platform::makeFolders(clubFolder, QFileInfo(target).path(), &failure) ||
            !platform::copyFile(file, target, platform::templatesCopy.eachFile, platform::CopyTarget::NewName,
                                &failure))
            shell::Trace(QStringLiteral("Vorlage nicht kopiert: ") + failure);
    }
}

} // namespace

clsDatenbank::clsDatenbank() = default;

clsDatenbank::~clsDatenbank()
{
    m_mdi.reset();
    releaseRoots();
}

clsDatenbank::FrameOpener clsDatenbank::setFrameOpener(FrameOpener opener)
{
    return DatabaseHookRegistry::install(&DatabaseHooks::frameOpener, std::move(opener));
}

void clsDatenbank::releaseRoots()
{
    // The accounting holds the member root's user record: it goes first.
    m_fibu.reset();
    m_dasi.reset();
    m_application.reset();
    if (clsDbLayer::schemaHook() == m_ddc.get())
        clsDbLayer::setSchemaHook(nullptr);
    m_ddc.reset();
}

bool clsDatenbank::ReadOnly() const
{
    const QFileInfo file(DatenbankMITGL);
    // The write-protection attribute, not the right of the running user (who may be allowed to write anyway).
    return file.exists() && !(file.permissions() & QFile::WriteOwner);
}

void clsDatenbank::CloseDatabase()
{
    m_open = false;
    spooler::PdfPrinterProvider::setFolder(QString());
    m_mdi.reset();
    if (kalvera::AppTavoro()->DebugWindow())
        kalvera::AppTavoro()->DebugWindow()->setDatenbank(nullptr);
    releaseRoots();
    m_club.reset();
}

bool clsDatenbank::Show()
{
    return HasOpen() || OpenDatabase();
}

clsDDCApplication *clsDatenbank::ApplicationDDC()
{
    if (!m_ddc) {
        auto ddc = std::make_unique<clsDDCApplication>();
        ddc->setKZDebug(kalvera::AppTavoro()->IsDebug());
        ddc->setErrors(kalvera::AppTavoro()->Errors());
        if (!ddc->Initialize(DatenbankDDC))
            return nullptr;
        m_ddc = std::move(ddc);
    }
    return m_ddc.get();
}

clsDruckspooler *clsDatenbank::Drucker()
{
    if (!m_drucker) {
        m_drucker = std::make_unique<clsDruckspooler>();
        m_drucker->setErrors(kalvera::AppTavoro()->Errors());
        // Before the printer chooser opens, the frame's status bar drops its wait box and progress strip.
        QObject::connect(m_drucker.get(), &clsDruckspooler::Druckdialog, [this](bool) {
            platform::HideBitteWarten();
            if (fMDI *frame = m_mdi ? m_mdi->Form() : nullptr)
                frame->Statusbar()->ShowStatusbar();
        });
    }
    return m_drucker.get();
}

clsMDI *clsDatenbank::MDI()
{
    if (!m_mdi)
        m_mdi = std::make_unique<clsMDI>(this);
    return m_mdi.get();
}

template <class Root> void clsDatenbank::bindRoot(Root &root) const
{
    clsApp *app = kalvera::AppTavoro();
    root.setKZDebug(app->IsDebug());
    root.setKZLog(app->IsLog());
    root.setLOGIN(Username);
    root.setErrors(app->Errors());
    root.setDebugWindow(app->DebugWindow());
    root.setPfadPROGRAMM(PfadPROGRAMM);
    root.setPfadDATEN(PfadDATEN);
    root.setPfadVEREIN(PfadVEREIN);
    root.setPfadDASI(PfadDASI);
    root.setPfadDTA(PfadDTA);
    root.setPfadEXPORT(PfadEXPORT);
    root.setPfadFIBU(PfadFIBU);
    root.setPfadTEXTE(PfadTEXTE);
    root.setPfadEXPORT_DATEV(PfadEXPORT_DATEV);
    root.setPfadEXPORT_FA(PfadEXPORT_FA);
    root.setPfadDASI_FIBU(PfadDASI_FIBU);
    root.setPfadDASI_MV(PfadDASI_MV);
    root.setSystemDatenbank(SystemDatenbank);
    root.setHeldClub(m_club);
}

clsApplication *clsDatenbank::Application()
{
    if (!m_application) {
        // A member database is brought up to the schema dictionary when it opens: the dictionary comes first.
        clsDDCApplication *ddc = ApplicationDDC();
        if (!ddc)
            return nullptr;
        clsDbLayer::setSchemaHook(ddc);

        auto root = std::make_unique<clsApplication>();
        bindRoot(*root);
        root->Initialize(DatenbankMITGL, Username, Password, SystemDatenbank);
        if (!root->IsInitialized())
            return nullptr;
        if (root->DDCAusfuehren()) {
            for (const QString &note : ddc->Hinweise())
                shell::Trace(QStringLiteral("Datenbank aktualisiert: ") + note);
            m_upgradeNotes += ddc->Hinweise();
            addMissingTemplateFiles(PfadVEREIN);
        }
        m_application = std::move(root);
    }
    return m_application.get();
}

clsFIBUApplication *clsDatenbank::ApplicationFIBU()
{
    if (!m_fibu) {
        // The user's record, which keeps the user's last client, is the member root's; the dictionary it opened
        // brings the accounting's databases up to date as well.
        clsApplication *members = Application();
        if (!members)
            return nullptr;
        auto root = std::make_unique<clsFIBUApplication>();
        bindRoot(*root);
        root->Initialize(DatenbankFIBU, Username, Password, SystemDatenbank, members->CurrentUserItem().get());
        if (!root->IsInitialized())
            return nullptr;
        m_fibu = std::move(root);
    }
    return m_fibu.get();
}

clsDASIApplication *clsDatenbank::ApplicationDASI()
{
    if (!m_dasi) {
        // The login and the schema upgrade are the member root's business: the backup root comes after it.
        if (!Application())
            return nullptr;
        auto root = std::make_unique<clsDASIApplication>();
        bindRoot(*root);
        root->Initialize(DatenbankMITGL, Username, QString(), SystemDatenbank);
        m_dasi = std::move(root);
    }
    return m_dasi.get();
}

bool clsDatenbank::createFirstAdministrator()
{
    clsApplication *root = m_application.get();
    if (platform::MsgBox(QStringLiteral("Für diesen Verein ist noch kein Benutzer angelegt. Soll \"") + Username +
                             QStringLiteral("\" mit dem eingegebenen Passwort als erster Administrator mit allen "
                                            "Rechten angelegt werden?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return false;
    if (Username.trimmed().isEmpty() || Password.isEmpty()) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie für den ersten Administrator einen Namen und ein Passwort "
                                        "ein."),
                         platform::vbInformation, platform::noticeTitle);
        return false;
    }
    // The administrator and their rights stand together or not at all: a half-made first user locks the club out.
    pattern::UnitOfWork work(root->context());
    if (!work.begun())
        return false;
    auto user = root->USER()->Add(pattern::StatusNew);
    // Logins are kept in lower case; the typed case would not find the user again.
    user->setLOGIN(Username.trimmed().toLower());
    user->setPWD(Password);
    user->setPWD2(Password);
    user->Apply();
    if (work.failed() || user->ID() < 1)
        return false;
    // The first administrator holds every right of the catalogue.
    const DBRecordsetPtr rights = root->GetResultset(QStringLiteral("SELECT NR FROM RECHTE ORDER BY NR"),
                                                     QStringLiteral("clsDatenbank"), QStringLiteral("OpenDatabase"));
    for (; rights && !rights->Eof(); rights->MoveNext()) {
        auto right = user->Rechte()->Add(pattern::StatusNew);
        right->setID_USER(user->ID());
        right->setNR_RECHT(rights->Value(0).toInt());
        right->Apply();
    }
    // A new club goes by the name it was made under (on its printouts, in the frame's caption) until the settings
    // give it another.
    if (const auto settings = root->Einstellungen(); settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        if (club->Verein().trimmed().isEmpty()) {
            work.keep(*club);
            club->setVerein(Name);
            club->Apply();
        }
    }
    const bool stands = work.commit();
    user->Rechte()->Refresh();
    return stands;
}

void clsDatenbank::housekeeping()
{
    members::clubHousekeeping(*m_application);
}

void clsDatenbank::showUpgradeNotes()
{
    if (m_upgradeNotes.isEmpty())
        return;
    const QStringList notes = std::exchange(m_upgradeNotes, {});
    platform::MsgBox(
        QStringLiteral("Die Datenbank des Vereins wurde auf den aktuellen Stand des Programms (Version %1) "
                       "gebracht. Dabei ist Folgendes aufgefallen:\n\n")
                .arg(m_application->MITGL_DBLayer()->DatabaseVersion()) +
            notes.join(QLatin1Char('\n')),
        platform::vbInformation, QStringLiteral("Datenbank aktualisiert"));
}

bool clsDatenbank::hasNoUsers()
{
    clsApplication *root = Application();
    const bool none = root && root->USER()->CountAll() == 0;
    // The login opens the club again, with the name the user types.
    releaseRoots();
    return none;
}

bool clsDatenbank::OpenDatabase()
{
    if (m_open)
        CloseDatabase();
    // The club list names the folder: where another user of the machine may change it or a file in it, or put
    // another folder in its place, nothing of it is opened.
    if (const QString refusal = platform::untrustedClubRefusal(PfadVEREIN); !refusal.isEmpty()) {
        platform::MsgBox(refusal, platform::vbInformation, platform::noticeTitle);
        return false;
    }
    // The club's folder is taken once, here, and held for the session; a link at its name is refused.
    QString refused;
    m_club = platform::ClubFolder::open(PfadVEREIN, &refused);
    if (!m_club) {
        platform::MsgBox(refused, platform::vbInformation, platform::noticeTitle);
        return false;
    }
    fLogin login;
    login.lblPfad()->setText(PfadVEREIN);
    login.lblVerein()->setText(Name);
    login.setFirstUser(hasNoUsers());

    bool opened = false;
    // The please-wait window while the club opens; it goes before any message and once the frame is there.
    std::unique_ptr<fProgressbar> waiting;
    for (;;) {
        if (platform::ShowModal(login) != QDialog::Accepted || login.Cancel())
            break;
        Username = login.Username();
        Password = login.Pwd();
        releaseRoots();
        waiting = std::make_unique<fProgressbar>();
        waiting->show();
        QCoreApplication::processEvents();

        clsApplication *root = Application();
        if (!root) {
            waiting.reset();
            platform::MsgBox(loginFailed, platform::vbInformation, platform::noticeTitle);
            continue;
        }
        const bool firstUser = root->USER()->CountAll() == 0;
        if (firstUser)
            waiting.reset();
        if (firstUser && !createFirstAdministrator()) {
            releaseRoots();
            continue;
        }
        if (!root->CheckUser(Username, Password)) {
            waiting.reset();
            platform::MsgBox(loginFailed, platform::vbInformation, platform::noticeTitle);
            releaseRoots();
            continue;
        }
        const auto user = root->CurrentUserItem();
        if (!user || user->Rechte()->RechteAsString().isEmpty()) {
            waiting.reset();
            platform::MsgBox(QStringLiteral("Sie haben leider keine zugewiesenen Rechte um das Programm zu starten."),
                             platform::vbInformation, platform::noticeTitle);
            break;
        }
        housekeeping();
        waiting.reset();
        showUpgradeNotes();
        // What the club prints into PDF files goes to its export folder unless the user chooses another.
        spooler::PdfPrinterProvider::setFolder(PfadEXPORT);
        if (const FrameOpener &opener = DatabaseHookRegistry::installed(&DatabaseHooks::frameOpener))
            opener(*this);
        m_open = true;
        opened = true;
        break;
    }
    return opened;
}
