#pragma once
// The import run program: the content of its program window, the list of the club's runs of the previous
// generation's member data import. "Neu" of the frame starts a new run, a double click shows a stored one.

#include "BackupClub.h"

#include <QPoint>
#include <QWidget>

namespace platform {
class DataGrid;
}

namespace backupscreens {

class conDASIIM : public QWidget
{
    Q_OBJECT
public:
    explicit conDASIIM(QWidget *parent = nullptr);

    Q_INVOKABLE void SetParentObj();
    void setParentObj(const MemberBackupClub &club);
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void AddNew();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void DoPrint() {}
    Q_INVOKABLE void ShowProperties() {}
    Q_INVOKABLE void Delete() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void ExtendedSearch() {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}

    platform::DataGrid *Grid() const { return m_grid; }
    // Shows the run at that position of the register.
    void showRun(int position);

private:
    void fill();

    MemberBackupClub m_club;
    bool m_readOnly = false;
    platform::DataGrid *m_grid;
    QPoint m_lastMouseDown;
};

// Opens a new import run on the frame's club: the dialog of the menu command "Daten importieren".
void importOldVersion(const MemberBackupClub &club, QWidget *parent);

} // namespace backupscreens
