#include "fDatensicherungRestore.h"

#include "BackupDialogLayout.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "dblayer/clsDbLayer.h"
#include "FolderList.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"
#include "tavoro/core/clsApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace backupscreens {

fDatensicherungRestore::fDatensicherungRestore(const MemberBackupClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_folders(new FolderList(this)), m_description(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("fDatensicherungRestore"));
    setWindowTitle(QStringLiteral("Datenrücksicherung"));
    m_description->setObjectName(QStringLiteral("txtSicherungsgrund"));
    m_description->setReadOnly(true);
    const BackupDialogFields fields =
        layOutBackupDialog(*this, "Quellverzeichnis der Datenrücksicherung", {m_folders, m_description});
    m_name = fields.name;
    m_reason = fields.reason;
    connect(fields.start, &QPushButton::clicked, this, &fDatensicherungRestore::cmdStarten_Click);
    connect(fields.cancel, &QPushButton::clicked, this, &fDatensicherungRestore::cmdAbbrechen_Click);
    connect(m_folders, &FolderList::Clicked, this, &fDatensicherungRestore::MyDir_Click);
    resize(520, 640);
    m_folders->setPath(m_club.backupFolder);
}

void fDatensicherungRestore::prefill(const clsDASIBACKUPItem &backup)
{
    m_name->setText(QStringLiteral("Rücksicherung von ") + backup.NAME());
    if (!backup.SPEICHERORT().isEmpty())
        m_folders->setPath(backup.SPEICHERORT());
}

void fDatensicherungRestore::MyDir_Click(const QString &folder)
{
    m_description->clear();
    const QString file = QDir(platform::findPath(folder)).filePath(QStringLiteral("DASI.DAT"));
    if (platform::entryAt(file) == platform::HeldFolder::Entry::Nothing)
        return;
    clsDASIBACKUPItem described;
    QString reason;
    if (!clsDASIBACKUP::ReadEntryFile(file, described, &reason)) {
        // A file in a folder the user chose that is no description is the folder's, not the program's fault: said as
        // a notice, without the window that offers to end the program.
        if (m_club.members)
            m_club.members->context().Notice(13, reason, objectName(), QStringLiteral("MyDir_Click"));
        return;
    }
    m_description->setPlainText(described.NAME() + QStringLiteral(" (") + described.BENUTZER() +
                                QStringLiteral(")\n\n") + described.GRUND());
    // A folder that holds a backup is opened by choosing it: the restore starts from it without a double click.
    m_folders->setPath(folder);
}

void fDatensicherungRestore::cmdStarten_Click()
{
    m_restored = false;
    if (!nameGiven(*m_name))
        return;
    // Checked again here: the right may have been taken away while the dialog was open.
    if (!forms::RechtPruefen(m_club.members, RechtDatenruecksicherung) || !m_club.backups)
        return;
    platform::ShowBitteWarten();
    const auto hide = qScopeGuard([] { platform::HideBitteWarten(); });
    const std::shared_ptr<clsDASIBACKUP> catalogue = m_club.backups->Restore();
    const pattern::ErrorScope recorded(catalogue->context());
    if (!m_pending)
        m_pending = catalogue->Add(pattern::StatusNew, 0);
    if (!m_pending)
        return;
    m_pending->setNAME(m_name->Text());
    m_pending->setTyp(2);
    m_pending->setDATUM(platform::now());
    m_pending->setBENUTZER(m_club.user);
    m_pending->setSPEICHERORT(m_folders->Path());
    m_pending->setGRUND(m_reason->Text());
    if (recorded.failed())
        return;
    // The restore is recorded once it is done: the catalogue is held, and found writable, before the club is
    // touched, so that a catalogue that cannot take the entry refuses the restore instead of leaving it unrecorded.
    if (!catalogue->Hold())
        return;
    const auto release = qScopeGuard([&catalogue] { catalogue->Release(); });
    // The backup root's own connection would count as another user of the file about to be replaced.
    clsDbLayer *own = m_club.backups->DASI_DBLayer();
    own->CloseIt();
    const qint16 answer = m_club.members->Datenruecksicherung(m_folders->Path());
    own->OpenIt(m_club.backups->Database(), false, false);
    if (answer != clsApplication::Restored)
        return;
    catalogue->Apply(nullptr);
    m_pending.reset();
    m_restored = true;
    m_notice = QStringLiteral("Daten wurden erfolgreich zurückgesichert.");
    // Both catalogues are read from their files on next use.
    m_club.backups->Reload();
    accept();
}

void fDatensicherungRestore::cmdAbbrechen_Click()
{
    if (m_pending) {
        if (m_club.backups)
            m_club.backups->Restore()->Remove(m_pending->ColIndex());
        m_pending.reset();
    }
    QDialog::reject();
}

void fDatensicherungRestore::reject()
{
    cmdAbbrechen_Click();
}

} // namespace backupscreens
