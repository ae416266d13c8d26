#pragma once
// The accounting backup dialog: the user names the backup, may note something, chooses every client or one client
// with all or one of its fiscal years, and opens the folder below which the backup is made. "Starten" records the
// backup under the current client and copies the years (AccountingBackupRun.h); a backup that fails is reported,
// and neither its files nor its catalogue row stay.

#include "AccountingBackupClub.h"

#include <QDialog>

class basisMultiline;
class basisTextbox;
class QComboBox;
class QRadioButton;

namespace backupscreens {
class FolderList;
}

namespace backupscreens::accounting {

class fFIBUDatensicherungBackup : public QDialog
{
    Q_OBJECT
public:
    fFIBUDatensicherungBackup(const AccountingBackupClub &club, QWidget *parent = nullptr);

    // Fills the client list, chooses every client and opens the club's accounting backup folder.
    void LoadData();
    FolderList *Folders() const { return m_folders; }
    void cmdStarten_Click();

private:
    void cboMandant_Click();
    void chooseAll(bool all);

    AccountingBackupClub m_club;
    FolderList *m_folders;
    QString m_notMade; // why the club's backup folder could not be made
    basisTextbox *m_name;
    basisMultiline *m_note;
    QRadioButton *m_allClients;
    QRadioButton *m_oneClient;
    QComboBox *m_clients;
    QComboBox *m_years;
};

} // namespace backupscreens::accounting
