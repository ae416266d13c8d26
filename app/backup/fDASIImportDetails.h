#pragma once
// One run of the import of the previous generation's member data: its name, the old member folder, the write mode
// and what it takes over on the first tab, its log on the second. "Import testen" checks the old files without
// keeping anything, "Import der Mitgliederdaten starten" takes them over; the backup library carries the run out in
// one transaction and saves the run with its log. A stored run is shown read-only.

#include "BackupClub.h"

#include <memory>
#include <QDialog>

class basisTextbox;
class clsDASIIMEXItem;
class QCheckBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class DataGrid;
}

namespace backupscreens {

class FolderList;

// The right to import data (also the member list's export).
constexpr qint16 RechtDatenimport = 118;

class fDASIImportDetails : public QDialog
{
    Q_OBJECT
public:
    fDASIImportDetails(const MemberBackupClub &club, QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsDASIIMEXItem> &run);
    const std::shared_ptr<clsDASIIMEXItem> &ParentObj() const { return m_run; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // True when the dialog closed without keeping the run.
    bool Cancel() const { return m_cancel; }
    bool IsDirty() const;
    FolderList *Folders() const { return m_folders; }
    platform::DataGrid *Log() const { return m_log; }

    void cmdImportStarten_Click();
    void cmdImportTesten_Click();
    void cmdAbbrechen_Click();
    void cmdDrucken_Click();

protected:
    void reject() override;

private:
    bool folderHoldsTheOldFiles() const;
    // The refusal of an entry at an old file's name that is no regular file (a pipe, a device), naming it; empty
    // when there is none.
    QString oldFileNoFile() const;
    // The checks of the opened folder before a run; false after the message (`filesMissing` for missing files).
    bool folderReady(const QString &filesMissing) const;
    void showFiles();
    void DataToBapi();
    // Runs the import; true when it stood.
    bool XX_ImportStart(bool test);
    void showLog();
    void setFinished();

    MemberBackupClub m_club;
    std::shared_ptr<clsDASIIMEXItem> m_run;
    bool m_readOnly = false;
    bool m_cancel = true;
    bool m_finished = false;
    QTabWidget *m_tabs;
    basisTextbox *m_name;
    basisTextbox *m_user;
    basisTextbox *m_date;
    FolderList *m_folders;
    QListWidget *m_files;
    QRadioButton *m_delete;
    QRadioButton *m_append;
    QCheckBox *m_masterData;
    QCheckBox *m_addresses;
    QListWidget *m_steps;
    QProgressBar *m_progress;
    platform::DataGrid *m_log;
    QPushButton *m_start;
    QPushButton *m_test;
    QPushButton *m_close;
    QPushButton *m_print;
};

// A new run of the register, for the user of the open club, dated today.
std::shared_ptr<clsDASIIMEXItem> newImportRun(const MemberBackupClub &club);

} // namespace backupscreens
