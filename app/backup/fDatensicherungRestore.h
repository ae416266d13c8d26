#pragma once
// The member restore dialog: the user opens a backup folder (a click on one that holds a backup opens it), sees its
// description (DASI.DAT), names the restore and may give a reason. "Starten" has the member root put the folder back;
// only a restore that was done is recorded in the restore catalogue, and the dialog closes. A refused restore keeps
// the dialog open with its pending entry, "Abbrechen" drops it.

#include "BackupClub.h"

#include <memory>
#include <QDialog>

class basisMultiline;
class basisTextbox;
class clsDASIBACKUPItem;
class QPlainTextEdit;

namespace backupscreens {

class FolderList;

class fDatensicherungRestore : public QDialog
{
    Q_OBJECT
public:
    fDatensicherungRestore(const MemberBackupClub &club, QWidget *parent = nullptr);

    // Prefills the dialog for a listed backup: the name and, when the backup names its folder, that folder.
    void prefill(const clsDASIBACKUPItem &backup);
    FolderList *Folders() const { return m_folders; }
    // Whether the last "Starten" restored the club; then the opener resets the frame (resetFrameAfterRestore)
    // and shows the notice, once the dialog has gone.
    bool Restored() const { return m_restored; }
    QString Notice() const { return m_notice; }

    void cmdStarten_Click();
    void cmdAbbrechen_Click();
    void MyDir_Click(const QString &folder);

protected:
    void reject() override;

private:
    MemberBackupClub m_club;
    FolderList *m_folders;
    QPlainTextEdit *m_description;
    basisTextbox *m_name = nullptr;
    basisMultiline *m_reason = nullptr;
    std::shared_ptr<clsDASIBACKUPItem> m_pending;
    bool m_restored = false;
    QString m_notice;
};

} // namespace backupscreens
