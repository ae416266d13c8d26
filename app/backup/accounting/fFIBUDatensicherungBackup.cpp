/*
 * Takes the user's choices and turns them into copied year databases and one catalogue row.
 * Loading fills the client list and the folder; picking a client fills the year list with values
 * that yearsOf reads as a filter. Starting gathers pairs of client and year, has them checked,
 * saves a row under the current client to obtain its key, and hands pairs and row to backUpYears.
 * If nothing was written the row is deleted again, so the order of row, copy and clean-up must
 * stay.
 */
#include "fFIBUDatensicherungBackup.h"

#include "AccountingBackupRun.h"
#include "backup/BackupDialogLayout.h"
#include "backup/FolderList.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace backupscreens::accounting {

namespace {

const QString dialogName = QStringLiteral("fFIBUDatensicherungBackup");

// The client's fiscal years in ascending order.
std::vector<YearToBackUp> yearsOf(const std::shared_ptr<clsFIBUMANDANTENItem> &client, qint32 onlyYear = 0)
{
    // onlyYear 0 takes each year of the client, another value keeps just the match: with 2022,
    // 2023 and 2024 in the list, 2023 gives one entry. The collection counts from 1; a null list
    // or a null item adds nothing, so the result can be empty.
    std::vector<YearToBackUp> years;
    const auto list = client->Buchungsjahre();
    for (qint32 i = 1; list && i <= list->CountAll(); ++i)
        if (const auto year = list->Item(i); year && (onlyYear == 0 || year->JAHR() == onlyYear))
            years.push_back({client, year});
    // The order counts twice: it is the order of the rows in the year list and the one in which a
    // client's years reach backUpYears.
    std::sort(years.begin(), years.end(),
              [](const YearToBackUp &a, const YearToBackUp &b) { return a.year->JAHR() < b.year->JAHR(); });
    return years;
}

} // namespace

fFIBUDatensicherungBackup::fFIBUDatensicherungBackup(const AccountingBackupClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_folders(new FolderList(this)), m_name(new basisTextbox(this)),
      m_note(new basisMultiline(this)),
      m_allClients(new QRadioButton(QStringLiteral("Alle Mandanten und alle zugehörigen Buchungsjahre"), this)),
      m_oneClient(new QRadioButton(QStringLiteral("Nur Mandant:"), this)), m_clients(new QComboBox(this)),
      m_years(new QComboBox(this))
{
    setObjectName(dialogName);
    setWindowTitle(QStringLiteral("Datensicherung ..."));
    m_name->setObjectName(QStringLiteral("txtNAME"));
    m_name->setCaption(QStringLiteral("Name"));
    m_name->setButtonCaption(QString());
    m_note->setObjectName(QStringLiteral("txtNOTIZ"));
    m_allClients->setObjectName(QStringLiteral("optAlleMandanten"));
    m_oneClient->setObjectName(QStringLiteral("optNurMandant"));
    m_clients->setObjectName(QStringLiteral("cboMandant"));
    m_years->setObjectName(QStringLiteral("cboBuchungsjahr"));
    auto *start = new QPushButton(QStringLiteral("Starten"), this);
    start->setObjectName(QStringLiteral("cmdStarten"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {forms::group("Datenauswahl", {m_name, forms::group("Notiz", {m_note}), m_allClients,
                                                       forms::row({m_oneClient, forms::wide(m_clients)}),
                                                       forms::row({"BJ:", forms::wide(m_years)})}),
                         forms::group("Zielverzeichnis der Datensicherung", {m_folders}),
                         forms::row({forms::stretch, start, cancel})});
    // toggled is also emitted when a button goes off, so `on` is tested here and below: just the
    // button that was switched on calls chooseAll.
    connect(m_allClients, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseAll(true);
    });
    connect(m_oneClient, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseAll(false);
    });
    // activated is emitted for a choice by the user, not for changes made by code, so filling the
    // list and resetting its index in LoadData does not run cboMandant_Click.
    connect(m_clients, &QComboBox::activated, this, &fFIBUDatensicherungBackup::cboMandant_Click);
    connect(start, &QPushButton::clicked, this, &fFIBUDatensicherungBackup::cmdStarten_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 680);
}

void fFIBUDatensicherungBackup::LoadData()
{
    m_clients->clear();
    const auto clients = m_club.accounting ? m_club.accounting->MANDANTEN() : nullptr;
    // The client number travels as the item's data. Both cboMandant_Click and cmdStarten_Click
    // find the client again by that number; the text is for display and for the catalogue row.
    for (qint32 i = 1; clients && i <= clients->CountAll(); ++i)
        if (const auto client = clients->Item(i))
            m_clients->addItem(QStringLiteral("[ %1 ] - %2").arg(client->NR()).arg(client->KURZNAME()), client->NR());
    // A combo box makes the first item added to it current. Index -1 takes that back, so no client
    // counts as chosen until the user picks one.
    m_clients->setCurrentIndex(-1);
    m_allClients->setChecked(true);
    // setChecked emits toggled only if the state changes, so the lists are also set directly, for
    // a button that was already on.
    chooseAll(true);
    // The club's accounting backup folder is made on first use, so that the dialog opens on it (never through a link:
    // what is refused is said when the backup is started).
    m_notMade = makeBackupFolder(m_club.accounting ? m_club.accounting->PfadVEREIN() : QString(), m_club.backupFolder);
    m_folders->setPath(m_club.backupFolder);
}

// Choosing one client enables the client list alone. The year list waits for cboMandant_Click,
// which fills it for a client that was found.
void fFIBUDatensicherungBackup::chooseAll(bool all)
{
    m_clients->setEnabled(!all);
    if (all)
        m_years->setEnabled(false);
}

void fFIBUDatensicherungBackup::cboMandant_Click()
{
    // Without a chosen item currentData() is invalid and toInt() gives 0. When no client is found
    // the year list keeps its content and state.
    const auto client =
        m_club.accounting ? clientByNumber(*m_club.accounting, m_clients->currentData().toInt()) : nullptr;
    if (!client)
        return;
    m_years->clear();
    // The 0 behind "Alle" is the value for which yearsOf applies no filter, so cmdStarten_Click
    // can pass the item's data on without a special case.
    m_years->addItem(QStringLiteral("Alle"), 0);
    for (const YearToBackUp &entry : yearsOf(client))
        m_years->addItem(entry.year->NAME(), entry.year->JAHR());
    m_years->setCurrentIndex(0);
    m_years->setEnabled(true);
}

// The checks up to the refusal of a year's database return before anything is written and leave
// the dialog open, so the user can correct the input and start again.
void fFIBUDatensicherungBackup::cmdStarten_Click()
{
    if (!nameGiven(*m_name))
        return;
    // Checked again here: the right may have been taken away while the dialog was open.
    if (!forms::RechtPruefen(m_club.members, RechtFibuDatensicherung) || !m_club.accounting)
        return;
    clsFIBUApplication &root = *m_club.accounting;
    // The current client owns the catalogue the backup is recorded in, even when the years being
    // saved belong to other clients.
    const auto current = root.MyMandant();
    if (!current) {
        platform::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Mandanten."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    if (m_folders->Path().isEmpty()) {
        // Passes on the reason LoadData kept when it tried to make the club's folder, so the user
        // learns why no folder is open.
        askForFolder(m_notMade);
        return;
    }

    std::vector<YearToBackUp> years;
    // These two texts go into the catalogue row. They stay "Alle" for all clients; for client 12
    // the first becomes "[ 12 ] - " followed by the short name, and the second the text of the
    // year list.
    QString clientText = QStringLiteral("Alle");
    QString yearText = QStringLiteral("Alle");
    if (m_allClients->isChecked()) {
        // Clients with KZREADONLY set are left out here. The pairs stay grouped by client, with
        // the years ascending within each group.
        const auto clients = root.MANDANTEN();
        for (qint32 i = 1; clients && i <= clients->CountAll(); ++i)
            if (const auto client = clients->Item(i); client && !client->KZREADONLY())
                for (const YearToBackUp &entry : yearsOf(client))
                    years.push_back(entry);
    } else if (const auto client = clientByNumber(root, m_clients->currentData().toInt())) {
        clientText = m_clients->currentText();
        yearText = m_years->currentText();
        // The data of the year list is the filter: 0 takes all years of the client, 2024 just that
        // one.
        years = yearsOf(client, m_years->currentData().toInt());
    }
    // Empty when no client was found, when the clients have no years, or when all of them were
    // left out as read-only.
    if (years.empty()) {
        platform::MsgBox(QStringLiteral("Es wurde kein Buchungsjahr zur Sicherung ausgewählt."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }

    // A year's database that is no file to copy is refused before the catalogue row is written.
    if (const QString refusal = refusalOfYears(years); !refusal.isEmpty()) {
        platform::MsgBox(QStringLiteral("Die Datensicherung ist fehlgeschlagen, es wurde nichts gesichert:\n") +
                             refusal,
                         platform::vbCritical, QStringLiteral("Fehler"));
        return;
    }

    platform::ShowBitteWarten();
    // Takes the indicator down on the early return below, when the row could not be saved. The
    // later paths dismiss the guard and hide it themselves.
    auto hide = qScopeGuard([] { platform::HideBitteWarten(); });
    const auto catalogue = current->Backup();
    // Opened before the row is added, so that failed() covers the saving of the row.
    const pattern::ErrorScope recorded(catalogue->context());
    const auto row = catalogue->Add(pattern::StatusNew, 0);
    // 1 marks a backup; the restore dialog writes 2 into the same field.
    row->setART(1);
    row->setNAME(m_name->Text());
    row->setDATUM(platform::now());
    row->setVON(m_club.user);
    row->setSpeicherort(QDir::toNativeSeparators(m_folders->Path()));
    row->setNOTIZ(m_note->Text());
    row->setMandant(clientText);
    row->setBuchungsjahr(yearText);
    // The row's key is part of every file name, so it is saved first; it goes again when nothing stands.
    row->Apply(nullptr);
    // Without a positive key the copies could not be named, so nothing is copied.
    if (recorded.failed() || row->ID() <= 0) {
        current->TerminateDASI();
        return;
    }
    // The outcome has two parts: ok() tells whether an error occurred, `written` how much was
    // copied. An outcome that is ok with 0 written means that the chosen years have no database.
    const BackupOutcome outcome = backUpYears(years, *row, m_folders->Path(), root.PfadVEREIN());
    if (!outcome.ok() || outcome.written == 0) {
        // A row without files behind it must not stay in the catalogue, so it is marked as deleted
        // and saved once more, whether the copy failed or found nothing.
        row->setStatus(pattern::StatusDeleted);
        row->Apply(nullptr);
        current->TerminateDASI();
        // The message box blocks until it is closed, and the guard would run only after that. It
        // is dismissed and the indicator hidden first, so the indicator does not stay up during
        // the message and is not hidden twice.
        hide.dismiss();
        platform::HideBitteWarten();
        platform::MsgBox(outcome.ok() ? QStringLiteral("Für die ausgewählten Buchungsjahre gibt es keine Datenbank. "
                                                       "Es wurde nichts gesichert.")
                                      : QStringLiteral("Die Datensicherung ist fehlgeschlagen, es wurde nichts "
                                                       "gesichert:\n") +
                                            outcome.failure,
                         outcome.ok() ? platform::vbInformation : platform::vbCritical,
                         outcome.ok() ? QStringLiteral("Hinweis") : QStringLiteral("Fehler"));
        return;
    }
    current->TerminateDASI();
    // accept() closes the dialog without destroying it on the spot, so the lines after it still
    // run and the message appears once the dialog is gone.
    accept();
    hide.dismiss();
    platform::HideBitteWarten();
    platform::MsgBox(QStringLiteral("Daten wurden gesichert."), platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace backupscreens::accounting
