#include "fDatensicherungBackup.h"

#include "BackupDialogLayout.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "FolderList.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"
#include "tavoro/core/clsApplication.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>

namespace backupscreens {

namespace {
const QString dialogName = QStringLiteral("fDatensicherungBackup");
}

fDatensicherungBackup::fDatensicherungBackup(const MemberBackupClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_folders(new FolderList(this))
{
    setObjectName(dialogName);
    setWindowTitle(QStringLiteral("Datensicherung"));
    const BackupDialogFields fields = layOutBackupDialog(*this, "Zielverzeichnis der Datensicherung", {m_folders});
    m_name = fields.name;
    m_reason = fields.reason;
    connect(fields.start, &QPushButton::clicked, this, &fDatensicherungBackup::cmdStarten_Click);
    connect(fields.cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 560);
    // The club's member backup folder is made on first use, so that the dialog opens on it (never through a link:
    // what is refused is said when the backup is started).
    m_notMade = makeBackupFolder(m_club.members ? m_club.members->PfadVEREIN() : QString(), m_club.backupFolder);
    m_folders->setPath(m_club.backupFolder);
}

bool fDatensicherungBackup::XF_ValidateEntries()
{
    return nameGiven(*m_name);
}

void fDatensicherungBackup::cmdStarten_Click()
{
    if (!XF_ValidateEntries())
        return;
    // Checked again here: the right may have been taken away while the dialog was open.
    if (!forms::RechtPruefen(m_club.members, RechtDatensicherung))
        return;
    if (!m_club.backups || m_folders->Path().isEmpty()) {
        askForFolder(m_notMade);
        return;
    }
    platform::ShowBitteWarten();
    const auto hide = qScopeGuard([] { platform::HideBitteWarten(); });
    const std::shared_ptr<clsDASIBACKUP> catalogue = m_club.backups->Backup();
    const pattern::ErrorScope made(catalogue->context());
    std::shared_ptr<clsDASIBACKUPItem> entry = catalogue->Add(pattern::StatusNew, 0);
    if (!entry) {
        reject();
        return;
    }
    entry->setNAME(m_name->Text());
    entry->setTyp(1);
    entry->setDATUM(platform::now());
    entry->setBENUTZER(m_club.user);
    entry->setSPEICHERORT(m_folders->Path());
    entry->setGRUND(m_reason->Text());
    if (made.failed()) {
        catalogue->Remove(entry->ColIndex());
        reject();
        return;
    }
    std::shared_ptr<BackupCatalogEntry> handedBack = entry;
    platform::HeldFolder backupFolder;
    m_club.members->Datensicherung(m_folders->Path(), handedBack, &backupFolder);
    if (!handedBack) {
        // The member root has reported why and taken the entry out of the catalogue: nothing is recorded.
        reject();
        return;
    }
    catalogue->Apply(nullptr);
    QString reason;
    if (!clsDASIBACKUP::WriteEntryFile(*entry, backupFolder, &reason)) {
        m_club.members->context().ErrorHandling(0, reason, dialogName, QStringLiteral("cmdStarten_Click"));
        return;
    }
    accept();
    platform::MsgBox(QStringLiteral("Daten wurden gesichert."), platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace backupscreens
