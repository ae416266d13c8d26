#pragma once
// The two lists of the member backup program: the backups (upper) and the restores (lower) of the club's
// catalogues, each with its buttons "Neu" and "Löschen"; a backup is put back through its row's popup
// "Rücksichern". A deletion removes the catalogue entry only; the backup folder stays on disk.

#include "BackupClub.h"

#include <memory>
#include <QWidget>

class clsDASIBACKUP;
class QMenu;

namespace platform {
class DataGrid;
}

namespace backupscreens {

class fDatensicherungRestore;

class bapiDatensicherungGrid : public QWidget
{
    Q_OBJECT
public:
    explicit bapiDatensicherungGrid(QWidget *parent = nullptr);

    // The club whose catalogues are listed; a club without backup root empties both lists.
    void setParentObj(const MemberBackupClub &club);
    const MemberBackupClub &ParentObj() const { return m_club; }
    platform::DataGrid *GridBackup() const { return m_backups; }
    platform::DataGrid *GridRestore() const { return m_restores; }
    QMenu *PopUp() const { return m_popUp; }

    void NewBackup();
    void NewRestore();
    void DeleteBackup();
    void DeleteRestore();
    void mnuPopUpRuecksichern_Click();

private:
    void XX_DataToForm();
    void deleteEntry(platform::DataGrid &grid, clsDASIBACKUP &catalogue, const QString &question);
    // After the restore dialog: the frame reset when it restored, else the lists filled anew.
    void finishRestore(const fDatensicherungRestore &dialog);
    // Whether the login holds the right; shows the right's message when not.
    bool may(qint16 right) const;

    MemberBackupClub m_club;
    platform::DataGrid *m_backups;
    platform::DataGrid *m_restores;
    QMenu *m_popUp;
};

} // namespace backupscreens
