#pragma once
// The import of the previous generation's accounting data: the user opens the folder with that generation's
// client list, reads the clients, chooses all or one client and none, all or one of its fiscal years, and starts
// the accounting library's import, which makes new clients. A failed import shows what the importer reported and
// leaves the dialog open.

#include "AccountingBackupClub.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace backupscreens {
class FolderList;
}

namespace backupscreens::accounting {

class fFIBUDatenimport : public QDialog
{
    Q_OBJECT
public:
    fFIBUDatenimport(const AccountingBackupClub &club, QWidget *parent = nullptr);

    FolderList *Folders() const { return m_folders; }
    void cmdMandantenEinlesen_Click();
    void cboMandanten_Click();
    void cmdStarten_Click();

private:
    AccountingBackupClub m_club;
    FolderList *m_folders;
    QComboBox *m_clients;
    QComboBox *m_years;
    QCheckBox *m_bookings;
    QString m_source; // the folder of the last client list read
};

// The dialog on the frame's club, after the rights were checked.
void importOldAccounting(QWidget *parent);

} // namespace backupscreens::accounting
