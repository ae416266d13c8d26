#pragma once
// The accounting restore dialog: the user opens a folder of an accounting backup, looks at the details of a
// backup file and restores the chosen files. Each file puts its fiscal year's database back in place (creating
// the client from the companion file, and the year, when the accounting lacks them) and is recorded as a restore
// of the current client. A year that exists is replaced only after the user agreed and only while nobody has it
// open; a declined or refused file is not recorded.

#include "AccountingBackupClub.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace platform {
class HeldFolder;
}

namespace backupscreens {
class FolderList;
}

namespace backupscreens::accounting {

class fFIBUDatensicherungRestore : public QDialog
{
    Q_OBJECT
public:
    fFIBUDatensicherungRestore(const AccountingBackupClub &club, QWidget *parent = nullptr);

    // Opens the club's accounting backup folder.
    void LoadData();
    FolderList *Folders() const { return m_folders; }
    QListWidget *Files() const { return m_files; }
    void cmdStarten_Click();
    // Whether the last "Starten" restored (and closed the dialog).
    bool Restored() const { return m_restored; }

private:
    void MyDir_Change(const QString &folder);
    void myFiles_Click();
    void clearDetails();
    // True when the last file counted was restored; false also when the restore was ended.
    bool XF_RestoreDateien(const QStringList &files);
    // The backup folder the list shows, held below the club's folder where it lies in it (the files of a backup are
    // read through it); false, with the reason, when it cannot be held (a link at a level of it).
    bool holdBackupFolder(platform::HeldFolder &held, QString *reason) const;
    enum class FileResult { Restored, NotRestored, Skipped, Ended };
    FileResult restoreFile(const platform::HeldFolder &backupFolder, const QString &name);

    AccountingBackupClub m_club;
    FolderList *m_folders;
    QListWidget *m_files;
    QLineEdit *m_kurzname, *m_buchungsjahr, *m_erstesBJ, *m_fa, *m_wjVon, *m_wjBis, *m_nameSicherung;
    QCheckBox *m_kost, *m_post, *m_ust;
    QPlainTextEdit *m_notiz;
    QLabel *m_status;
    bool m_restored = false;
};

} // namespace backupscreens::accounting
