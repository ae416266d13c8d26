#pragma once
// The member backup dialog: the user names the backup, may give a reason and opens the folder below which the
// backup is made. "Starten" records the backup in the backup catalogue, has the member root make it and writes the
// description file DASI.DAT into the new folder; a backup that fails is reported and not recorded.

#include "BackupClub.h"

#include <QDialog>

class basisMultiline;
class basisTextbox;

namespace backupscreens {

class FolderList;

class fDatensicherungBackup : public QDialog
{
    Q_OBJECT
public:
    fDatensicherungBackup(const MemberBackupClub &club, QWidget *parent = nullptr);

    FolderList *Folders() const { return m_folders; }
    void cmdStarten_Click();

private:
    bool XF_ValidateEntries();

    MemberBackupClub m_club;
    FolderList *m_folders;
    QString m_notMade; // why the club's backup folder could not be made
    basisTextbox *m_name = nullptr;
    basisMultiline *m_reason = nullptr;
};

} // namespace backupscreens
