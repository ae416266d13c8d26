/*
 * Carries one import run through its dialog: a run object is loaded into the controls, the user's
 * choices go back into it, the run does the import, and its log fills the second tab. The run's
 * status steers the dialog, since one that is no longer new is shown locked and simply closed,
 * while a new one can be tested, imported, saved or dropped. A real import and a test pass the
 * same folder checks and share one routine that copies the controls into the run before starting
 * it. The file list on the first tab is also what the check for the old files reads, so it has to
 * be refilled whenever the folder changes.
 */
#include "fDASIImportDetails.h"

#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIIMEX.h"
#include "dasi/clsDASIIMEX_DETAILSItem.h"
#include "dasi/clsDASIIMEXItem.h"
#include "FolderList.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/ReadFiles.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"
#include "reports/MemberReports.h"
#include "tavoro/core/clsApplication.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace backupscreens {

namespace {

// The names are in upper case because the checks upper-case what they find before comparing. The
// folder check needs all eight; other files beside them do no harm.
const QStringList oldMemberFiles = {QStringLiteral("ADRESSEN.DBF"), QStringLiteral("EHE_ADR.DBF"),
                                    QStringLiteral("EHE_MIT1.DBF"), QStringLiteral("MITGL1.DBF"),
                                    QStringLiteral("EHE_MIT2.DBF"), QStringLiteral("MITGL2.DBF"),
                                    QStringLiteral("STAMM1.DBF"),   QStringLiteral("STAMM2.DBF")};

const QString hint = QStringLiteral("Hinweis");

void inform(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, hint);
}

// The second button, No, is the default, so pressing Enter by habit does not confirm. Any answer
// but Yes counts as a refusal.
bool asked(const QString &text, const QString &title)
{
    return platform::MsgBox(text, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, title) ==
           platform::vbYes;
}

basisTextbox *textField(QWidget *parent, const char *name, const QString &caption)
{
    auto *field = new basisTextbox(parent);
    field->setObjectName(QLatin1String(name));
    field->setCaption(caption);
    field->setButtonCaption(QString());
    return field;
}

} // namespace

// The run is already in the register when it is returned, still with the status new, so whoever
// does not keep it has to remove it again, as cmdAbbrechen_Click does. The result is null without
// a backup root or when the register adds nothing.
std::shared_ptr<clsDASIIMEXItem> newImportRun(const MemberBackupClub &club)
{
    if (!club.backups)
        return nullptr;
    const std::shared_ptr<clsDASIIMEXItem> run = club.backups->DATENIMPORT()->Add(pattern::StatusNew, 0);
    if (!run)
        return nullptr;
    run->setTyp(2);
    run->setBENUTZER(club.user);
    // Only the date is taken from the clock, not the time of day.
    run->setDATUM(conv::dateTime(platform::now().date()));
    // Write mode 1 deletes the existing data and 2 appends. These defaults match what setParentObj
    // shows for a new run, so they do not make IsDirty report a change.
    run->setSCHREIBTYP(1);
    run->setKZSTAMMDATEN(true);
    run->setKZADRESSDATEN(true);
    return run;
}

// The widgets get the dialog or one of its pages as parent, so Qt deletes them with it and the raw
// pointers need no clean-up.
fDASIImportDetails::fDASIImportDetails(const MemberBackupClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_tabs(new QTabWidget(this)), m_folders(new FolderList(this)),
      m_files(new QListWidget(this)), m_steps(new QListWidget(this)), m_progress(new QProgressBar(this)),
      m_log(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("fDASIImportDetails"));
    setWindowTitle(QStringLiteral("Datenimport Mitgliederverwaltung aus Tavoro 6.1"));
    auto *options = new QWidget(this);
    options->setObjectName(QStringLiteral("bapiDASIImportDetails"));
    m_name = textField(options, "txtName", QStringLiteral("Name"));
    m_user = textField(options, "txtBenutzer", QStringLiteral("Benutzer"));
    m_date = textField(options, "txtDATUM", QStringLiteral("Datum"));
    m_user->setReadOnly(true);
    m_date->setReadOnly(true);
    m_files->setObjectName(QStringLiteral("File"));
    m_delete = new QRadioButton(QStringLiteral("vorhandene Daten löschen"), options);
    m_delete->setObjectName(QStringLiteral("optDatenLoeschen"));
    m_append = new QRadioButton(QStringLiteral("Daten anhängen"), options);
    m_append->setObjectName(QStringLiteral("optDatenAnhaengen"));
    m_masterData = new QCheckBox(QStringLiteral("Stammdaten importieren"), options);
    m_masterData->setObjectName(QStringLiteral("chkStammdaten"));
    m_addresses = new QCheckBox(QStringLiteral("Adressdaten importieren"), options);
    m_addresses->setObjectName(QStringLiteral("chkAdressdaten"));
    m_steps->setObjectName(QStringLiteral("lstToDo"));
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // Opening another folder refills the file list, on which the check before a run relies.
    connect(m_folders, &FolderList::Opened, this, &fDASIImportDetails::showFiles);
    forms::column(
        options,
        {m_name, m_user, m_date,
         forms::group("Pfadauswahl", {forms::row({m_folders, forms::column(nullptr, {"Gefundene Dateien", m_files})})}),
         forms::group("Optionen", {forms::row({m_delete, m_append, forms::stretch}),
                                   forms::row({m_masterData, m_addresses, forms::stretch})}),
         m_steps, m_progress});

    auto *logPage = new QWidget(this);
    logPage->setObjectName(QStringLiteral("bapiDASIImportDetailsLog"));
    m_log->setObjectName(QStringLiteral("GridEX"));
    m_log->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    m_log->AddColumn(clsDASIIMEX_DETAILSItem::Prop::ID).setVisible(false);
    // The column is bound to the type itself; showLog maps it to a readable text.
    m_log->AddColumn(QStringLiteral("TYP"), QStringLiteral("Typ"));
    m_log->AddColumn(clsDASIIMEX_DETAILSItem::Prop::INHALT, QStringLiteral("Text")).setWidth(400);
    m_log->AddColumn(clsDASIIMEX_DETAILSItem::Prop::SQLZEILE, QStringLiteral("Aufruf"));
    m_log->AddColumn(clsDASIIMEX_DETAILSItem::Prop::BENUTZER, QStringLiteral("Benutzer"));
    m_log->AddColumn(clsDASIIMEX_DETAILSItem::Prop::DATUM, QStringLiteral("Zeitstempel"));
    forms::column(logPage, {m_log});

    m_tabs->setObjectName(QStringLiteral("TabContainer"));
    m_tabs->addTab(options, QStringLiteral("Allgemein"));
    m_tabs->addTab(logPage, QStringLiteral("Details"));
    const auto button = [this](const char *name, const QString &caption) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    m_start = button("cmdImportStarten", QStringLiteral("Import der Mitgliederdaten starten"));
    m_test = button("cmdImportTesten", QStringLiteral("Import testen"));
    m_close = button("cmdAbbrechen", QStringLiteral("Abbrechen"));
    m_print = button("cmdDrucken", QStringLiteral("Drucken"));
    connect(m_start, &QPushButton::clicked, this, &fDASIImportDetails::cmdImportStarten_Click);
    connect(m_test, &QPushButton::clicked, this, &fDASIImportDetails::cmdImportTesten_Click);
    connect(m_close, &QPushButton::clicked, this, &fDASIImportDetails::cmdAbbrechen_Click);
    connect(m_print, &QPushButton::clicked, this, &fDASIImportDetails::cmdDrucken_Click);
    forms::column(this, {m_tabs, forms::row({m_start, m_test, forms::stretch, m_print, m_close})});
    resize(760, 640);
    // Comes last because it sets nearly every control made above, the buttons included. Without a
    // run Start and Test look enabled, but their handlers return at once.
    setParentObj(nullptr);
}

// Loads a run into the controls; null gives an empty form. It is the counterpart of DataToBapi, so
// a field added to one usually belongs in the other and in IsDirty too.
void fDASIImportDetails::setParentObj(const std::shared_ptr<clsDASIIMEXItem> &run)
{
    m_run = run;
    m_finished = false;
    m_name->setText(run ? run->NAME() : QString());
    m_user->setText(run ? run->BENUTZER() : QString());
    m_date->setText(run ? run->DATUM().date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // The two conditions are opposites, so one button of the pair ends up chosen: mode 2 selects
    // appending, while any other value, or no run, selects deleting.
    m_delete->setChecked(!run || run->SCHREIBTYP() != 2);
    m_append->setChecked(run && run->SCHREIBTYP() == 2);
    const bool stored = run && run->Status() != pattern::StatusNew;
    // For a run not yet stored both boxes are ticked whatever its flags say. The test of `stored`
    // also keeps a null run from being read here.
    m_masterData->setChecked(!stored || run->KZSTAMMDATEN());
    m_addresses->setChecked(!stored || run->KZADRESSDATEN());
    m_progress->setValue(stored ? 100 : 0);
    // A run without a path of its own starts in the club's backup folder.
    if (run && !run->Pfad().isEmpty())
        m_folders->setPath(run->Pfad());
    else
        m_folders->setPath(m_club.backupFolder);
    // Called directly as well, so that the list fits the folder just set without relying on the
    // Opened signal.
    showFiles();
    m_close->setText(stored ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
    m_print->setEnabled(stored);
    setReadOnly(stored);
    showLog();
}

// User and date are missing here because the constructor locks them for good. Print, Close and the
// log stay usable, so a stored run can still be read and printed.
void fDASIImportDetails::setReadOnly(bool value)
{
    m_readOnly = value;
    m_name->setReadOnly(value);
    m_folders->setEnabled(!value);
    m_files->setEnabled(!value);
    m_delete->setEnabled(!value);
    m_append->setEnabled(!value);
    m_masterData->setEnabled(!value);
    m_addresses->setEnabled(!value);
    // A stored run is only looked at: it is not carried out again.
    m_start->setEnabled(!value);
    m_test->setEnabled(!value);
}

// Compares the controls with the run, writing nothing. Without a run, or when read-only, there is
// nothing to save and the answer is false.
bool fDASIImportDetails::IsDirty() const
{
    if (!m_run || m_readOnly)
        return false;
    // The write mode is compared as the number DataToBapi would store: with appending chosen on a
    // run of mode 1, 2 differs from 1 and the run counts as changed. A folder list with no open
    // folder is not taken for a change.
    return m_name->Text() != m_run->NAME() || (m_delete->isChecked() ? 1 : 2) != m_run->SCHREIBTYP() ||
           m_masterData->isChecked() != m_run->KZSTAMMDATEN() || m_addresses->isChecked() != m_run->KZADRESSDATEN() ||
           (!m_folders->Path().isEmpty() && m_folders->Path() != platform::findPath(m_run->Pfad()));
}

void fDASIImportDetails::showFiles()
{
    // Cleared before the path is tested, so that files of the previous folder cannot stay and
    // satisfy the check for the old files.
    m_files->clear();
    if (m_folders->Path().isEmpty())
        return;
    m_files->addItems(platform::filesAt(m_folders->Path(), QStringLiteral(".dbf")));
}

// Reads the list on the first tab, not the disk. Case does not matter: "adressen.dbf" counts as
// ADRESSEN.DBF. If seven of the eight names are there and STAMM2.DBF is not, the result is false.
bool fDASIImportDetails::folderHoldsTheOldFiles() const
{
    QStringList present;
    for (int row = 0; row < m_files->count(); ++row)
        present << m_files->item(row)->text().toUpper();
    if (present.isEmpty())
        return false;
    for (const QString &file : oldMemberFiles)
        if (!present.contains(file))
            return false;
    return true;
}

QString fDASIImportDetails::oldFileNoFile() const
{
    // The list shows regular files only: a pipe, a device or a link to one at an old file's name is named by the
    // reader's own refusal, which it gives at once, without waiting at a pipe.
    const QDir folder(m_folders->Path());
    // Goes through all names in the folder, since the list leaves out what is no regular file.
    // Only the first refusal is returned; an old file that is missing altogether is left to
    // folderHoldsTheOldFiles.
    for (const QString &entry : platform::namesAt(folder.path())) {
        if (!oldMemberFiles.contains(entry.toUpper()) ||
            platform::entryAt(folder.filePath(entry)) == platform::HeldFolder::Entry::File)
            continue;
        QByteArray head;
        QString refusal;
        // Asks for zero bytes: only the reader's answer on opening matters, not the content. An
        // entry it does open is passed over.
        if (platform::readFileHead(folder.filePath(entry), 0, head, &refusal) != platform::ReadOpening::Opened)
            return refusal + QStringLiteral(" Bitte wählen Sie ein anderes Verzeichnis aus.");
    }
    return {};
}

// Stops at the first obstacle, so the user sees one message at a time. Entries that are no regular
// files are tested before missing ones, because they are not in the list either and would
// otherwise be reported as missing, which hides the real cause.
bool fDASIImportDetails::folderReady(const QString &filesMissing) const
{
    if (m_folders->Path().isEmpty()) {
        inform(QStringLiteral("Bitte wählen Sie einen Pfad aus."));
        return false;
    }
    if (const QString noFile = oldFileNoFile(); !noFile.isEmpty()) {
        inform(noFile);
        return false;
    }
    if (!folderHoldsTheOldFiles()) {
        inform(filesMissing);
        return false;
    }
    return true;
}

// Needs a run; the callers check that. User and date are not written back, as they cannot be
// edited here.
void fDASIImportDetails::DataToBapi()
{
    m_run->setNAME(m_name->Text());
    m_run->setTyp(2);
    // The path is stored with a closing separator, whereas the folder list gives its own form;
    // IsDirty therefore passes the stored path through findPath before comparing.
    m_run->setPfad(platform::withTrailingSeparator(m_folders->Path()));
    m_run->setSCHREIBTYP(m_delete->isChecked() ? 1 : 2);
    m_run->setKZADRESSDATEN(m_addresses->isChecked());
    m_run->setKZSTAMMDATEN(m_masterData->isChecked());
}

// The name and the folder are checked between the two questions, so the second one, which warns of
// the duration, comes only when the import can really begin.
void fDASIImportDetails::cmdImportStarten_Click()
{
    if (!m_run || m_readOnly || !forms::RechtPruefen(m_club.members, RechtDatenimport))
        return;
    if (!asked(QStringLiteral("Achtung! Sie starten nun einen Datenimport. Sind Sie sicher, dass Sie fortfahren "
                              "möchten?"),
               QStringLiteral("Frage")))
        return;
    // A name of blanks alone is refused, but the text is stored as typed: " Import " keeps its
    // blanks.
    if (m_name->Text().trimmed().isEmpty()) {
        inform(QStringLiteral("Bitte geben Sie einen sprechenden Namen für diese Datenrücksicherung ein."));
        m_name->setFocus();
        return;
    }
    if (!folderReady(QStringLiteral("In dem angegebenen Verzeichnis konnten nicht alle benötigten TAVORO 6.1 "
                                    "Dateien gefunden werden. Bitte wählen Sie ein anderes Verzeichnis aus.")))
        return;
    if (!asked(QStringLiteral("Sind Sie sicher, dass Sie nun den Datenimport der Mitgliederdaten starten möchten? Je "
                              "nach Rechnerleistung kann dieser Vorgang mehrere Minuten dauern."),
               hint))
        return;
    XX_ImportStart(false);
    // Called whether the import stood or not; the run's status decides there what the dialog still
    // allows.
    setFinished();
}

// Asks for neither a name nor a confirmation and does not call setFinished, so the buttons stay
// usable and the real import can follow in the same dialog.
void fDASIImportDetails::cmdImportTesten_Click()
{
    if (!m_run || m_readOnly || !forms::RechtPruefen(m_club.members, RechtDatenimport))
        return;
    if (!folderReady(QStringLiteral("In dem angegebenen Verzeichnis konnten keine entsprechenden Dateien gefunden "
                                    "werden. Bitte wählen Sie ein anderes Verzeichnis aus.")))
        return;
    XX_ImportStart(true);
}

// False means either that the right is missing, in which case run and log are left untouched, or
// that the import reported errors.
bool fDASIImportDetails::XX_ImportStart(bool test)
{
    // Checked again at the start: the right may have been taken away while the dialog was open.
    if (!forms::RechtPruefen(m_club.members, RechtDatenimport))
        return false;
    // Importieren is handed only the test flag, so the user's choices have to be in the run
    // beforehand.
    DataToBapi();
    m_steps->clear();
    m_run->Clear();
    // A text equal to the last line is not added again: the reports A, A, B, A give the three
    // lines A, B, A. An empty text moves only the bar.
    m_run->setFortschritt([this](int percent, const QString &text) {
        if (!text.isEmpty() && (m_steps->count() == 0 || m_steps->item(m_steps->count() - 1)->text() != text))
            m_steps->addItem(text);
        m_progress->setValue(percent);
        // Lets the dialog repaint during the import, which runs in this same call. User input is
        // held back, so no click can start a second import or close the dialog in the middle.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    platform::ShowBitteWarten();
    // Takes the wait window away on every way out, an exception included. The calls further down
    // come earlier so that it is gone before a message box opens.
    const auto hide = qScopeGuard([] { platform::HideBitteWarten(); });
    const bool stood = m_run->Importieren(test);
    // The callback holds a pointer to this dialog, while the run is shared and may live longer, so
    // it is taken out as soon as the import returns.
    m_run->setFortschritt({});
    if (stood) {
        m_progress->setValue(100);
        // Only a real import that stood makes the member root reload; a test skips this.
        if (!test && m_club.members)
            m_club.members->Reload(false, true);
        platform::HideBitteWarten();
        inform(QStringLiteral("Der Datenimport wurde erfolgreich beendet, Sie können die Einzelheiten unter dem "
                              "Register <<Details>> einsehen."));
    } else {
        platform::HideBitteWarten();
        inform(QStringLiteral("Beim Import sind Fehler aufgetreten,\r\nnähere Einzelheiten finden Sie unter dem "
                              "Register <<Details>> einsehen."));
    }
    // Done after success and failure alike, because both messages send the user to the details,
    // which are the tab with index 1.
    showLog();
    m_tabs->setCurrentIndex(1);
    return stood;
}

// A run whose status is still new changes nothing here, so the user can try again.
void fDASIImportDetails::setFinished()
{
    // The run is stored with its log, whatever became of it: it is only closed now.
    m_finished = m_run && m_run->Status() != pattern::StatusNew;
    if (!m_finished)
        return;
    // Even an import that failed counts as kept once its run is stored. The dialog later closes
    // through reject, so callers have to look at Cancel() rather than at the dialog's result.
    m_cancel = false;
    m_start->setEnabled(false);
    m_test->setEnabled(false);
    m_close->setText(QStringLiteral("Schließen"));
    m_print->setEnabled(true);
}

void fDASIImportDetails::showLog()
{
    if (!m_run) {
        m_log->setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(m_run->Details());
    // Adds a computed field with the description of the type. The mapping in the next call makes
    // the TYP column show it in place of the raw value.
    source->addField<clsDASIIMEX_DETAILSItem>(QStringLiteral("TYPTEXT"), &clsDASIIMEX_DETAILSItem::Typenbeschreibung);
    m_log->setSource(source, {{QStringLiteral("TYP"), QStringLiteral("TYPTEXT")}});
    m_log->Refetch();
}

void fDASIImportDetails::cmdDrucken_Click()
{
    if (!m_run)
        return;
    QStringList lines;
    const auto log = m_run->Details();
    // The collection counts from 1, so the last row is CountAll() itself. A missing log gives an
    // empty list of lines.
    for (qint32 row = 1; log && row <= log->CountAll(); ++row)
        lines << log->Item(row)->INHALT();
    // Without an open club to report for, nothing is printed.
    if (const std::optional<reports::ReportClub> club = members::openClubForReports())
        reports::Importfehlerliste(*club, lines);
}

// Closes a stored run at once. For a new one with changes, Yes saves and closes, No drops the run,
// and Cancel leaves everything as it is; a new run without changes is dropped without a question.
void fDASIImportDetails::cmdAbbrechen_Click()
{
    if (!m_run || m_run->Status() != pattern::StatusNew) {
        // A stored run has been saved by the import with its log.
        QDialog::reject();
        return;
    }
    if (IsDirty()) {
        const int answer = platform::MsgBox(
            QStringLiteral(
                "Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?"),
            platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage"));
        if (answer == platform::vbCancel)
            return;
        if (answer == platform::vbYes) {
            DataToBapi();
            // Set up before Apply so that it sees the errors raised there. If saving fails, the
            // dialog stays open and the run stays in the register for another attempt.
            const pattern::ErrorScope save(m_run->context());
            m_run->Apply(nullptr);
            if (!save.failed()) {
                m_cancel = false;
                QDialog::accept();
            }
            return;
        }
    }
    // A new run that is not kept leaves the register.
    const auto runs = m_club.backups ? m_club.backups->DATENIMPORT() : nullptr;
    if (runs)
        runs->Remove(m_run->ColIndex());
    // Released only after the removal, which needs the run's index. From here on ParentObj() gives
    // null.
    m_run.reset();
    QDialog::reject();
}

// Escape and the window's close button arrive here too, so a new run is not left behind in the
// register unasked. The handler calls QDialog::reject by its full name; a plain reject() there
// would come back here without end.
void fDASIImportDetails::reject()
{
    cmdAbbrechen_Click();
}

} // namespace backupscreens
