/*
 * Runs the import dialog for the old accounting data in steps that build on each other. Reading
 * the clients fixes the source folder and fills the client box, choosing a client fills the year
 * box, and starting hands folder, client, year and the bookings flag to the importer. Each step
 * clears what the later ones depend on, so a failed step leaves no outdated choice behind. The box
 * texts themselves are the data: the client's number is cut from its entry and the year is passed
 * on as shown.
 */
#include "fFIBUDatenimport.h"

#include "accounting/window/ClientCommands.h"
#include "backup/fDASIImportDetails.h"
#include "backup/FolderList.h"
#include "fibu/lifecycle/clsFIBUDatenimport.h"
#include "fibu/root/clsFIBUApplication.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace backupscreens::accounting {

namespace {

// Shown both when the client list file is missing or empty and when no client can be read from it.
const QString pathError = QStringLiteral("Es ist ein Fehler aufgetreten, bitte überprüfen Sie Ihre Pfadauswahl oder "
                                         "stellen Sie sicher, dass die TAVORO Version Rev6.1 nicht geöffnet ist.");

QLabel *guidance(QWidget *parent, const QString &text)
{
    auto *label = new platform::PlainLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The text before the first blank: "Alle" or the old client's number.
QString firstWord(const QString &text)
{
    // "12 Beispiel" gives "12"; a text without a blank, such as "Alle", comes back whole.
    return text.section(QLatin1Char(' '), 0, 0);
}

// The right to import data, and the right to make clients, which the import makes: each with its message.
bool mayImport(const AccountingBackupClub &club)
{
    // The order matters: once this returns true, callers may dereference club.accounting. The
    // second right is asked for only when the first is held, so a refused user gets one message
    // and not two.
    return club.accounting && forms::RechtPruefen(club.members, RechtDatenimport) &&
           forms::RechtPruefen(club.members, ::accounting::window::RechtNeuerMandant);
}

} // namespace

// The year box stays disabled until a client has been chosen, and bookings are imported unless the
// user unticks the box.
fFIBUDatenimport::fFIBUDatenimport(const AccountingBackupClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_folders(new FolderList(this)), m_clients(new QComboBox(this)),
      m_years(new QComboBox(this)), m_bookings(new QCheckBox(QStringLiteral("mit Buchungen"), this))
{
    setObjectName(QStringLiteral("fFIBUDatenimport"));
    setWindowTitle(QStringLiteral("Datenimport ..."));
    m_clients->setObjectName(QStringLiteral("cboMandanten"));
    m_years->setObjectName(QStringLiteral("cboBuchungsjahre"));
    m_years->setEnabled(false);
    m_bookings->setObjectName(QStringLiteral("chkBuchungen"));
    m_bookings->setChecked(true);
    auto *read = new QPushButton(QStringLiteral("Mandanten einlesen"), this);
    read->setObjectName(QStringLiteral("cmdMandantenEinlesen"));
    auto *start = new QPushButton(QStringLiteral("Starten"), this);
    start->setObjectName(QStringLiteral("cmdStarten"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("TAVORO Rev. 6.1"));
    forms::column(
        page,
        {guidance(page, QStringLiteral("Sie haben die Möglichkeit Daten aus der \"älteren\" Tavoroversion 6.1 zu "
                                       "importieren, bitte beachten Sie, dass jedes Einlesen der Daten einen NEUEN "
                                       "Mandanten erzeugt. Wir empfehlen vor dem Import eine Datensicherung vom "
                                       "aktuellen Stand zu machen.")),
         forms::row(
             {forms::group("Speicherort der TAVORO Rev. 6.1 Daten", {m_folders}),
              forms::column(
                  nullptr,
                  {guidance(page, QStringLiteral("1. Schritt:\nBitte wählen Sie auf der linken Seite das richtige "
                                                 "Verzeichnis aus.\nHier bitte nur den übergeordneten Ordner auswählen "
                                                 "und nicht den Mandanten-Ordner.\nZum Beispiel: C:\\TAVORO5\\FIBU")),
                   guidance(page, QStringLiteral("2. Schritt:\nUm die vorhandenen Mandanten einzulesen, drücken Sie "
                                                 "bitte auf den Button \"Mandanten einlesen\" im Bereich << "
                                                 "Weiterverarbeitung >>")),
                   guidance(page, QStringLiteral("3. Schritt:\nSie erhalten nun in der Auswahlbox alle in Tavoro 6.1 "
                                                 "vorhandene Mandanten. Nun können Sie zu diesem Mandanten alle oder "
                                                 "nur bestimmte Buchungsjahre einlesen. Beachten Sie bitte, dass sie "
                                                 "nur alle oder ein Buchungsjahr einlesen können, ein nachträgliches "
                                                 "Hinzufügen von Buchungsjahren in einen schon eingelesenen Mandanten "
                                                 "ist leider nicht möglich.")),
                   forms::group("Weiterverarbeitung",
                                {read, forms::row({"Mandanten:", forms::wide(m_clients)}),
                                 forms::row({"Buchungs- jahre:", forms::wide(m_years)}), m_bookings}),
                   forms::stretch})})});
    forms::column(this, {tabs, forms::row({forms::stretch, start, cancel})});
    connect(read, &QPushButton::clicked, this, &fFIBUDatenimport::cmdMandantenEinlesen_Click);
    // QComboBox::activated is sent only for a choice made by the user, not when code sets the
    // index. Filling the client box therefore doesn't load any years.
    connect(m_clients, &QComboBox::activated, this, &fFIBUDatenimport::cboMandanten_Click);
    connect(start, &QPushButton::clicked, this, &fFIBUDatenimport::cmdStarten_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 620);
    m_folders->setPath(QDir::homePath());
}

// Both boxes are emptied before the folder is looked at, so after an error cmdStarten_Click finds
// no client and refuses to start.
void fFIBUDatenimport::cmdMandantenEinlesen_Click()
{
    m_clients->clear();
    m_years->clear();
    m_years->setEnabled(false);
    const QString folder = m_folders->Path();
    const QFileInfo list(QDir(folder).filePath(QStringLiteral("MANDANT.DBF")));
    const QString found = platform::findPath(list.filePath());
    // QFileInfo reports size 0 for a missing file too, so one test covers both a missing and an
    // empty list. The folder is tested separately because an empty path would make the file name
    // relative to the working directory.
    if (folder.isEmpty() || !m_club.accounting || QFileInfo(found).size() == 0) {
        platform::MsgBox(pathError, platform::vbCritical, QStringLiteral("Fehler"));
        return;
    }
    // From here on the years and the import are read from this folder, even if the user moves on
    // in the folder tree without reading again. It is set before the client box is filled, so a
    // client in the box implies a source folder.
    m_source = folder;
    const QStringList clients = m_club.accounting->Datenimport()->MandantenDaten(m_source);
    if (clients.isEmpty()) {
        platform::MsgBox(pathError, platform::vbCritical, QStringLiteral("Fehler"));
        return;
    }
    m_clients->addItem(QStringLiteral("Alle"));
    m_clients->addItems(clients);
    platform::MsgBox(QStringLiteral("Es wurden %1 Mandanten gefunden, Sie können nun bei der Combobox ausgewählt "
                                    "werden.")
                         .arg(clients.size()),
                     platform::vbInformation, QStringLiteral("Information"));
    // Shows "Alle", but the year box stays empty and disabled until the user picks an entry.
    m_clients->setCurrentIndex(0);
}

// For "Alle" only none or all years can be chosen, as single years belong to one client. For a
// single client its own years are added after these two entries.
void fFIBUDatenimport::cboMandanten_Click()
{
    // Cleared first, so a client whose years can't be found leaves no year selected, and
    // cmdStarten_Click then turns it down.
    m_years->clear();
    const QString choice = m_clients->currentText();
    if (choice.compare(QLatin1String("Alle"), Qt::CaseInsensitive) == 0) {
        m_years->addItems({QStringLiteral("Keine"), QStringLiteral("Alle")});
        // A combo box selects the first entry by itself when items are added to an empty one.
        // Resetting the index keeps "Keine" from being taken without the user choosing it.
        m_years->setCurrentIndex(-1);
        m_years->setEnabled(true);
        return;
    }
    bool numeric = false;
    // Fails for an entry that doesn't begin with a number, which ends in the message below.
    const qint32 number = firstWord(choice).toInt(&numeric);
    if (!numeric || !m_club.accounting) {
        platform::MsgBox(QStringLiteral("Es können keine Buchungsjahre für diesen Mandanten ermittelt werden."),
                         platform::vbCritical, QStringLiteral("Fehler"));
        return;
    }
    // The client's folder is named by the plain number: with the source C:/FIBU, the entry "12
    // Beispiel" is looked up in C:/FIBU/12, and leading zeros are dropped, so "007" leads to the
    // folder 7.
    const QStringList years =
        m_club.accounting->Datenimport()->BuchungsjahreDaten(QDir(m_source).filePath(QString::number(number)));
    if (years.isEmpty())
        return;
    m_years->addItems({QStringLiteral("Keine"), QStringLiteral("Alle")});
    m_years->addItems(years);
    platform::MsgBox(years.size() == 1 ? QStringLiteral("Es wurde 1 Buchungsjahr gefunden, es kann nun bei der "
                                                        "Combobox ausgewählt werden.")
                                       : QStringLiteral("Es wurden %1 Buchungsjahre gefunden, sie können nun bei der "
                                                        "Combobox ausgewählt werden.")
                                             .arg(years.size()),
                     platform::vbInformation, QStringLiteral("Information"));
    m_years->setEnabled(true);
    // Index 0 is "Keine" and index 1 "Alle", with the single years from index 2 on, so all years
    // are preselected.
    m_years->setCurrentIndex(1);
}

// Checks the choice, then asks the user, then checks the rights, and only then creates the
// importer; a refusal at any of these points leaves the dialog open and nothing imported.
void fFIBUDatenimport::cmdStarten_Click()
{
    const QString client = m_clients->currentText();
    const QString year = m_years->currentText();
    // "Alle" may start without a year, as its year box begins with no selection; the importer then
    // gets an empty year text. A single client needs a year entry, and "Keine" counts as one.
    if (client != QLatin1String("Alle") && (client.isEmpty() || year.isEmpty())) {
        platform::MsgBox(QStringLiteral("Es wurden noch keine Mandanten, bzw. Buchungsjahre ausgewählt."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    if (platform::MsgBox(QStringLiteral("Sie sind im Begriff Mandanten in Ihr aktuelles Kalvera einzulesen, wollen Sie "
                                        "wirklich fortfahren?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Checked again here: the rights may have been taken away while the dialog was open.
    if (!mayImport(m_club))
        return;
    // This importer is kept until the end because its report is read after the run. The earlier
    // steps each use a short-lived one of their own.
    const std::unique_ptr<clsFIBUDatenimport> importer = m_club.accounting->Datenimport();
    platform::ShowBitteWarten();
    // Takes the wait indicator down if the import throws. On the normal path the guard is
    // dismissed and the indicator hidden by hand, so that it is hidden once and is gone before a
    // message box opens.
    auto hide = qScopeGuard([] { platform::HideBitteWarten(); });
    // The client goes in as "Alle" or its bare number, the year as the full text of the box.
    const bool imported = importer->Datenimport(m_source, firstWord(client), year, m_bookings->isChecked());
    hide.dismiss();
    platform::HideBitteWarten();
    const QString report = importer->Bericht().join(QLatin1Char('\n'));
    // Whatever the import made, the accounting window shows it once the dialog is closed.
    ::accounting::window::RestartConFibu();
    if (!imported) {
        platform::MsgBox(QStringLiteral("Beim Import sind Fehler aufgetreten:\n") + report, platform::vbCritical,
                         QStringLiteral("Fehler"));
        return;
    }
    // A successful import can have a report as well; it is added below the message after a blank
    // line.
    platform::MsgBox(QStringLiteral("Die Daten wurden eingelesen.") +
                         (report.isEmpty() ? QString() : QStringLiteral("\n\n") + report),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    accept();
}

// The rights are checked before the dialog is built, so a user without them never sees it. The
// dialog works on its own copy of the club, taken at this moment.
void importOldAccounting(QWidget *parent)
{
    const AccountingBackupClub club = currentAccountingBackupClub();
    if (!mayImport(club))
        return;
    fFIBUDatenimport dialog(club, parent);
    platform::ShowModal(dialog);
}

} // namespace backupscreens::accounting
