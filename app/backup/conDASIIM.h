#pragma once
// The import run program: the content of its program window, the list of the club's runs of the previous
// generation's member data import. "Neu" of the frame starts a new run, a double click shows a stored one.

#include "BackupClub.h"

#include "shell/ContentControl.h"
#include <QPoint>

namespace platform {
class DataGrid;
}

namespace backupscreens {

class conDASIIM : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conDASIIM(QWidget *parent = nullptr);

    void SetParentObj() override;
    void setParentObj(const MemberBackupClub &club);
    void Reload() override;
    void AddNew(bool Buchungsjahr = false) override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    platform::DataGrid *Grid() const { return m_grid; }
    // Shows the run at that position of the register.
    void showRun(int position);

private:
    void fill();

    MemberBackupClub m_club;
    platform::DataGrid *m_grid;
    QPoint m_lastMouseDown;
};

// Opens a new import run on the frame's club: the dialog of the menu command "Daten importieren".
void importOldVersion(const MemberBackupClub &club, QWidget *parent);

} // namespace backupscreens
